// The records the in-memory bindings start with: a small shop with three
// customers (one without orders), two orders and their delivery history.
// Related records are embedded one level deep, as the backend preloads them.
// Plain records, so that classes and interfaces of these models both take
// them.
import type { Category, Customer, Order, OrderItem, Product, Scheme, Update } from './models.ts'

export const categories: Category[] = [
  { ID: 1, Name: 'Coffee', Slug: 'coffee', Description: 'Beans, roasted weekly.' },
  { ID: 2, Name: 'Tea', Slug: 'tea', Description: 'Loose leaf from small gardens.' },
  { ID: 3, Name: 'Brewing gear', Slug: 'brewing-gear', Description: 'Kettles, filters and scales.' },
]

const [coffee, tea, gear] = categories

export const products: Product[] = [
  {
    ID: 1, Title: 'Espresso beans 1 kg', SKU: 'COF-ESP-1000', Price: 24.9, Stock: 40, Active: true,
    CategoryID: 1, Category: coffee, Tags: ['arabica', 'dark roast'],
  },
  {
    ID: 2, Title: 'Sencha green tea', SKU: 'TEA-SEN-100', Price: 8.5, Stock: 120, Active: true,
    CategoryID: 2, Category: tea, Tags: ['organic'],
  },
  {
    ID: 3, Title: 'Pour-over kettle', SKU: 'GEAR-KET-01', Price: 49, Stock: 6, Active: true,
    CategoryID: 3, Category: gear, Tags: [],
  },
  {
    ID: 4, Title: 'Filter papers (100)', SKU: 'GEAR-FIL-100', Price: 4.2, Stock: 0, Active: false,
    CategoryID: 3, Category: gear, Tags: ['refill'],
  },
]

const [espresso, sencha, , filters] = products

function account(ID: number, joined: string): Pick<Customer, 'ID' | 'CreatedAt' | 'UpdatedAt' | 'DeletedAt'> {
  return { ID, CreatedAt: joined, UpdatedAt: joined, DeletedAt: null }
}

export const customers: Customer[] = [
  {
    ...account(1, '2024-11-02T10:00:00Z'),
    Name: 'Ada Lovelace', Email: 'ada@example.com', Phone: '+44 20 7946 0018', Newsletter: true,
  },
  { ...account(2, '2025-01-15T16:30:00Z'), Name: 'Alan Turing', Email: 'alan@example.com', Newsletter: false },
  { ...account(3, '2025-02-20T08:45:00Z'), Name: 'Grace Hopper', Email: 'grace@example.com', Newsletter: false },
]

const [ada, alan] = customers

function item(ID: number, OrderID: number, product: Product, Quantity: number): OrderItem {
  return { ID, OrderID, Product: product, Title: product.Title, Quantity, UnitPrice: product.Price }
}

export const orderItems = [item(1, 1, espresso, 2), item(2, 1, filters, 1), item(3, 2, sencha, 3)]

export const orders: Order[] = [
  {
    ID: 1, Number: 'SO-1001', CustomerID: 1, Customer: ada, Items: orderItems.slice(0, 2),
    PlacedAt: '2025-03-03T09:12:00Z', Total: 54, Paid: true, PaymentRef: 'pi_3Qx7Ak2eZvKYlo2C0xRsHnM4',
  },
  {
    ID: 2, Number: 'SO-1002', CustomerID: 2, Customer: alan, Items: orderItems.slice(2),
    PlacedAt: '2025-03-05T14:40:00Z', Total: 25.5, Paid: false, PaymentRef: 'pi_3Qy9Bm7fRtLZpq4D1ySiJoN5',
    Comment: 'Leave at the door',
  },
]

// An order as other records embed it: without its own relations.
function shallow(order: Order): Order {
  return { ...order, Customer: null, Items: [] }
}

const [first, second] = orders.map(shallow)

export const schemes: Scheme[] = [
  {
    ID: 1, Title: 'Spring coffee week', Percent: 15, Products: [espresso], Codes: ['SPRING15'],
    Starts: '2025-03-17T00:00:00Z', Ends: '2025-03-23T23:59:59Z',
  },
  {
    ID: 2, Title: 'Tea lovers', Percent: 10, Products: [sencha], Codes: ['TEA10', 'LEAF10'],
    Starts: '2025-01-01T00:00:00Z', Ends: null,
  },
]

export const updates: Update[] = [
  { ID: 1, Order: first, Status: 'packed', Note: 'Two parcels', At: '2025-03-03T15:02:00Z' },
  { ID: 2, Order: first, Status: 'shipped', Note: 'Tracking 1Z999AA10123456784', At: '2025-03-04T08:20:00Z' },
  { ID: 3, Order: second, Status: 'received', Note: '', At: '2025-03-05T14:41:00Z' },
]
