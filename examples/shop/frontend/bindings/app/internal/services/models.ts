// Stand-ins for the model classes that the desktop backend's binding
// generator writes from backend/models.go: one class per struct, fields named
// as in Go (the JSON names), times as ISO strings, pointers as `| null`,
// fields tagged omitempty optional, and an embedded gorm.Model flattened.
// Classes rather than interfaces, because the generated scheme files import
// the model with a plain import.

export class Category {
  ID = 0
  Name = ''
  Slug = ''
  Description = ''

  constructor(source: Partial<Category> = {}) {
    Object.assign(this, source)
  }
}

export class Product {
  ID = 0
  Title = ''
  SKU = ''
  Price = 0
  Stock = 0
  Active = true
  CategoryID = 0
  Category: Category | null = null
  Tags: string[] = []

  constructor(source: Partial<Product> = {}) {
    Object.assign(this, source)
  }
}

export class Customer {
  ID = 0
  CreatedAt = ''
  UpdatedAt = ''
  DeletedAt: string | null = null
  Name = ''
  Email = ''
  Phone?: string
  Newsletter = false

  constructor(source: Partial<Customer> = {}) {
    Object.assign(this, source)
  }
}

export class Order {
  ID = 0
  Number = ''
  CustomerID = 0
  Customer: Customer | null = null
  Items: OrderItem[] = []
  PlacedAt = ''
  Total = 0
  Paid = false
  PaymentRef = ''
  Comment?: string

  constructor(source: Partial<Order> = {}) {
    Object.assign(this, source)
  }
}

export class OrderItem {
  ID = 0
  OrderID = 0
  Product: Product | null = null
  Title = ''
  Quantity = 1
  UnitPrice = 0

  constructor(source: Partial<OrderItem> = {}) {
    Object.assign(this, source)
  }
}

export class Scheme {
  ID = 0
  Title = ''
  Percent = 0
  Products: Product[] = []
  Codes: string[] = []
  Starts = ''
  Ends?: string | null

  constructor(source: Partial<Scheme> = {}) {
    Object.assign(this, source)
  }
}

export class Update {
  ID = 0
  Order: Order | null = null
  Status = ''
  Note = ''
  At = ''

  constructor(source: Partial<Update> = {}) {
    Object.assign(this, source)
  }
}
