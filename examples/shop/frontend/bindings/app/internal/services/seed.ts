// The records the in-memory bindings start with: a small shop with three
// customers (one without orders), two orders and their delivery history.
// Related records are embedded one level deep, as the backend preloads them.
// Plain records under encoding/json's names for each field, so that classes
// and interfaces of these models both take them; one export per model, named
// like it, which its binding module's table starts with.
import type * as $models from './models.ts'

// A record of the catalogue: its key and when it was added and changed.
function base(id: number, added: string, changed = added) {
  return { id, created_at: added, updated_at: changed }
}

export const Category: $models.Category[] = [
  { ...base(1, '2024-09-01T08:00:00Z'), name: 'Coffee', slug: 'coffee', description: 'Beans, roasted weekly.' },
  { ...base(2, '2024-09-01T08:05:00Z'), name: 'Tea', slug: 'tea', description: 'Loose leaf from small gardens.' },
  {
    ...base(3, '2024-10-12T13:30:00Z', '2025-01-08T09:00:00Z'),
    name: 'Brewing gear', slug: 'brewing-gear', description: 'Kettles, filters and scales.',
  },
]

const [coffee, tea, gear] = Category

export const Product: $models.Product[] = [
  {
    ...base(1, '2024-09-02T10:00:00Z'), title: 'Espresso beans 1 kg', sku: 'COF-ESP-1000', price: 24.9,
    stock: 40, active: true, category_id: 1, category: coffee, tags: ['arabica', 'dark roast'],
    thumb: '/img/espresso-1000.jpg',
  },
  {
    ...base(2, '2024-09-03T11:15:00Z'), title: 'Sencha green tea', sku: 'TEA-SEN-100', price: 8.5,
    stock: 120, active: true, category_id: 2, category: tea, tags: ['organic'], thumb: '/img/sencha-100.jpg',
  },
  {
    ...base(3, '2024-10-12T14:00:00Z'), title: 'Pour-over kettle', sku: 'GEAR-KET-01', price: 49,
    stock: 6, active: true, category_id: 3, category: gear, tags: [], thumb: '/img/kettle-01.jpg',
  },
  {
    ...base(4, '2024-11-20T16:45:00Z', '2025-02-01T12:00:00Z'), title: 'Filter papers (100)',
    sku: 'GEAR-FIL-100', price: 4.2, stock: 0, active: false, category_id: 3, category: gear,
    tags: ['refill'], thumb: '/img/filters-100.jpg',
  },
]

const [espresso, sencha, , filters] = Product

// gorm.Model's fields keep their Go names: gorm declares them without tags.
function account(ID: number, joined: string): Pick<$models.Customer, 'ID' | 'CreatedAt' | 'UpdatedAt' | 'DeletedAt'> {
  return { ID, CreatedAt: joined, UpdatedAt: joined, DeletedAt: null }
}

export const Customer: $models.Customer[] = [
  {
    ...account(1, '2024-11-02T10:00:00Z'),
    name: 'Ada Lovelace', email: 'ada@example.com', phone: '+44 20 7946 0018', newsletter: true,
  },
  { ...account(2, '2025-01-15T16:30:00Z'), name: 'Alan Turing', email: 'alan@example.com', newsletter: false },
  { ...account(3, '2025-02-20T08:45:00Z'), name: 'Grace Hopper', email: 'grace@example.com', newsletter: false },
]

const [ada, alan] = Customer

function item(id: number, order_id: number, product: $models.Product, Quantity: number): $models.OrderItem {
  return { id, order_id, product, Title: product.title, Quantity, unit_price: product.price }
}

export const OrderItem = [item(1, 1, espresso, 2), item(2, 1, filters, 1), item(3, 2, sencha, 3)]

export const Order: $models.Order[] = [
  {
    id: 1, number: 'SO-1001', customer_id: 1, customer: ada, items: OrderItem.slice(0, 2),
    placed_at: '2025-03-03T09:12:00Z', total: 54, paid: true, payment_ref: 'pi_3Qx7Ak2eZvKYlo2C0xRsHnM4',
  },
  {
    id: 2, number: 'SO-1002', customer_id: 2, customer: alan, items: OrderItem.slice(2),
    placed_at: '2025-03-05T14:40:00Z', total: 25.5, paid: false, payment_ref: 'pi_3Qy9Bm7fRtLZpq4D1ySiJoN5',
    comment: 'Leave at the door',
  },
]

// An order as other records embed it: without its own relations.
function shallow(order: $models.Order): $models.Order {
  return { ...order, customer: null, items: [] }
}

const [first, second] = Order.map(shallow)

export const Scheme: $models.Scheme[] = [
  {
    ...base(1, '2025-03-01T09:00:00Z'), title: 'Spring coffee week', percent: 15, products: [espresso],
    codes: ['SPRING15'], starts: '2025-03-17T00:00:00Z', ends: '2025-03-23T23:59:59Z',
  },
  {
    ...base(2, '2024-12-20T17:30:00Z'), title: 'Tea lovers', percent: 10, products: [sencha],
    codes: ['TEA10', 'LEAF10'], starts: '2025-01-01T00:00:00Z', ends: null,
  },
]

export const Update: $models.Update[] = [
  { id: 1, order: first, status: 'packed', note: 'Two parcels', at: '2025-03-03T15:02:00Z' },
  { id: 2, order: first, status: 'shipped', note: 'Tracking 1Z999AA10123456784', at: '2025-03-04T08:20:00Z' },
  { id: 3, order: second, status: 'received', note: '', at: '2025-03-05T14:41:00Z' },
]
