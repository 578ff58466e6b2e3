// The gorm models file's models as the backend's binding generator writes
// them when told to emit interfaces (types only): gorm.Model's fields first
// where a model embeds it, then the base struct's, then the model's own.

export interface Customer {
  "ID": number
  "CreatedAt": string
  "UpdatedAt": string
  "DeletedAt": string | null
  "CreatedBy": string
  "Note": string
  "Name": string
  "Settings": string
  "Email": string
}

export interface Order {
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
}

export interface Label {
  "ID": number
  "Text": string
}
