// The gorm models file's models as the backend's binding generator writes
// them as classes: gorm.Model's fields first where a model embeds it, then
// the base struct's, then the model's own.

export class Customer {
  "ID": number
  "CreatedAt": string
  "UpdatedAt": string
  "DeletedAt": string | null
  "CreatedBy": string
  "Note": string
  "Name": string
  "Settings": string
  "Email": string

  /** Creates a new Customer instance. */
  constructor($$source: Partial<Customer> = {}) {
    this["ID"] = 0
    this["CreatedAt"] = ""
    this["UpdatedAt"] = ""
    this["DeletedAt"] = null
    this["CreatedBy"] = ""
    this["Note"] = ""
    this["Name"] = ""
    this["Settings"] = ""
    this["Email"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Customer instance from a string or object. */
  static createFrom($$source: any = {}): Customer {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Customer($$parsedSource as Partial<Customer>)
  }
}

export class Order {
  "ID": number
  "CreatedAt": string
  "UpdatedAt": string
  "DeletedAt": string | null
  "CreatedBy": string
  "Number": string
  "CustomerID": number
  "Customer": Customer | null
  "Note": string
  "Total": number

  /** Creates a new Order instance. */
  constructor($$source: Partial<Order> = {}) {
    this["ID"] = 0
    this["CreatedAt"] = ""
    this["UpdatedAt"] = ""
    this["DeletedAt"] = null
    this["CreatedBy"] = ""
    this["Number"] = ""
    this["CustomerID"] = 0
    this["Customer"] = null
    this["Note"] = ""
    this["Total"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Order instance from a string or object. */
  static createFrom($$source: any = {}): Order {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    if ($$parsedSource["Customer"]) {
      $$parsedSource["Customer"] = Customer.createFrom($$parsedSource["Customer"])
    }
    return new Order($$parsedSource as Partial<Order>)
  }
}

export class Label {
  "ID": number
  "Text": string

  /** Creates a new Label instance. */
  constructor($$source: Partial<Label> = {}) {
    this["ID"] = 0
    this["Text"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Label instance from a string or object. */
  static createFrom($$source: any = {}): Label {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Label($$parsedSource as Partial<Label>)
  }
}
