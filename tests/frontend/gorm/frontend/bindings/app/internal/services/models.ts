// Stand-ins for the model classes the backend's binding generator writes for
// the gorm models file: gorm.Model's fields first where a model embeds it.

export class Customer {
  ID = 0
  CreatedAt = ''
  UpdatedAt = ''
  DeletedAt: string | null = null
  CreatedBy = ''
  Note = ''
  Name = ''
  Settings = ''
  Email = ''

  constructor(source: Partial<Customer> = {}) {
    Object.assign(this, source)
  }
}

export class Order {
  ID = 0
  CreatedAt = ''
  UpdatedAt = ''
  DeletedAt: string | null = null
  CreatedBy = ''
  Number = ''
  CustomerID = 0
  Customer: Customer | null = null
  Note = ''
  Total = 0

  constructor(source: Partial<Order> = {}) {
    Object.assign(this, source)
  }
}

export class Label {
  ID = 0
  Text = ''

  constructor(source: Partial<Label> = {}) {
    Object.assign(this, source)
  }
}
