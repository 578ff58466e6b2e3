// The example shop's models as the backend's binding generator writes them
// when told to emit interfaces: types only, nothing a module can import as
// a value. Fields as in the class form (examples/shop).

export interface Category {
  "ID": number
  "Name": string
  "Slug": string
  "Description": string
}

export interface Product {
  "ID": number
  "Title": string
  "SKU": string
  "Price": number
  "Stock": number
  "Active": boolean
  "CategoryID": number
  "Category": Category | null
  "Tags": string[]
}

export interface Customer {
  "ID": number
  "CreatedAt": string
  "UpdatedAt": string
  "DeletedAt": string | null
  "Name": string
  "Email": string
  "Phone"?: string
  "Newsletter": boolean
}

export interface Order {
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
}

export interface OrderItem {
  "ID": number
  "OrderID": number
  "Product": Product | null
  "Title": string
  "Quantity": number
  "UnitPrice": number
}

export interface Scheme {
  "ID": number
  "Title": string
  "Percent": number
  "Products": Product[]
  "Codes": string[]
  "Starts": string
  "Ends"?: string | null
}

export interface Update {
  "ID": number
  "Order": Order | null
  "Status": string
  "Note": string
  "At": string
}
