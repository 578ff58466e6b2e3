// Stand-ins for the model classes that the desktop backend's binding
// generator writes from backend/models.go: one class per struct, fields
// named as encoding/json names them (the Go names here, no tag renames
// one), required fields set in the constructor, fields tagged omitempty
// optional, pointers `| null`, slices as arrays, times as ISO strings, an
// embedded gorm.Model flattened and json:"-" left out; createFrom makes a
// model, its nested models included, from parsed JSON.

export class Category {
  "ID": number
  "Name": string
  "Slug": string
  "Description": string

  /** Creates a new Category instance. */
  constructor($$source: Partial<Category> = {}) {
    this["ID"] = 0
    this["Name"] = ""
    this["Slug"] = ""
    this["Description"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Category instance from a string or object. */
  static createFrom($$source: any = {}): Category {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Category($$parsedSource as Partial<Category>)
  }
}

export class Product {
  "ID": number
  "Title": string
  "SKU": string
  "Price": number
  "Stock": number
  "Active": boolean
  "CategoryID": number
  "Category": Category | null
  "Tags": string[]

  /** Creates a new Product instance. */
  constructor($$source: Partial<Product> = {}) {
    this["ID"] = 0
    this["Title"] = ""
    this["SKU"] = ""
    this["Price"] = 0
    this["Stock"] = 0
    this["Active"] = false
    this["CategoryID"] = 0
    this["Category"] = null
    this["Tags"] = []
    Object.assign(this, $$source)
  }

  /** Creates a new Product instance from a string or object. */
  static createFrom($$source: any = {}): Product {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    if ($$parsedSource["Category"]) {
      $$parsedSource["Category"] = Category.createFrom($$parsedSource["Category"])
    }
    return new Product($$parsedSource as Partial<Product>)
  }
}

export class Customer {
  "ID": number
  "CreatedAt": string
  "UpdatedAt": string
  "DeletedAt": string | null
  "Name": string
  "Email": string
  "Phone"?: string
  "Newsletter": boolean

  /** Creates a new Customer instance. */
  constructor($$source: Partial<Customer> = {}) {
    this["ID"] = 0
    this["CreatedAt"] = ""
    this["UpdatedAt"] = ""
    this["DeletedAt"] = null
    this["Name"] = ""
    this["Email"] = ""
    this["Newsletter"] = false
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
  "Number": string
  "CustomerID": number
  "Customer": Customer | null
  "Items": OrderItem[]
  "PlacedAt": string
  "Total": number
  "Paid": boolean
  "PaymentRef": string
  "Comment"?: string

  /** Creates a new Order instance. */
  constructor($$source: Partial<Order> = {}) {
    this["ID"] = 0
    this["Number"] = ""
    this["CustomerID"] = 0
    this["Customer"] = null
    this["Items"] = []
    this["PlacedAt"] = ""
    this["Total"] = 0
    this["Paid"] = false
    this["PaymentRef"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Order instance from a string or object. */
  static createFrom($$source: any = {}): Order {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    if ($$parsedSource["Customer"]) {
      $$parsedSource["Customer"] = Customer.createFrom($$parsedSource["Customer"])
    }
    if ($$parsedSource["Items"]) {
      $$parsedSource["Items"] = ($$parsedSource["Items"] as unknown[]).map(OrderItem.createFrom)
    }
    return new Order($$parsedSource as Partial<Order>)
  }
}

export class OrderItem {
  "ID": number
  "OrderID": number
  "Product": Product | null
  "Title": string
  "Quantity": number
  "UnitPrice": number

  /** Creates a new OrderItem instance. */
  constructor($$source: Partial<OrderItem> = {}) {
    this["ID"] = 0
    this["OrderID"] = 0
    this["Product"] = null
    this["Title"] = ""
    this["Quantity"] = 0
    this["UnitPrice"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new OrderItem instance from a string or object. */
  static createFrom($$source: any = {}): OrderItem {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    if ($$parsedSource["Product"]) {
      $$parsedSource["Product"] = Product.createFrom($$parsedSource["Product"])
    }
    return new OrderItem($$parsedSource as Partial<OrderItem>)
  }
}

export class Scheme {
  "ID": number
  "Title": string
  "Percent": number
  "Products": Product[]
  "Codes": string[]
  "Starts": string
  "Ends"?: string | null

  /** Creates a new Scheme instance. */
  constructor($$source: Partial<Scheme> = {}) {
    this["ID"] = 0
    this["Title"] = ""
    this["Percent"] = 0
    this["Products"] = []
    this["Codes"] = []
    this["Starts"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Scheme instance from a string or object. */
  static createFrom($$source: any = {}): Scheme {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    if ($$parsedSource["Products"]) {
      $$parsedSource["Products"] = ($$parsedSource["Products"] as unknown[]).map(Product.createFrom)
    }
    return new Scheme($$parsedSource as Partial<Scheme>)
  }
}

export class Update {
  "ID": number
  "Order": Order | null
  "Status": string
  "Note": string
  "At": string

  /** Creates a new Update instance. */
  constructor($$source: Partial<Update> = {}) {
    this["ID"] = 0
    this["Order"] = null
    this["Status"] = ""
    this["Note"] = ""
    this["At"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Update instance from a string or object. */
  static createFrom($$source: any = {}): Update {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    if ($$parsedSource["Order"]) {
      $$parsedSource["Order"] = Order.createFrom($$parsedSource["Order"])
    }
    return new Update($$parsedSource as Partial<Update>)
  }
}
