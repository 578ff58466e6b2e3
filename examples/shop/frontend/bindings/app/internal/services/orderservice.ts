// Stand-in for the backend's generated OrderService binding; the records
// live in memory (see store.ts).
import * as models from './models.ts'
import { orders } from './seed.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding(
  'Order',
  (source) => new models.Order(source),
  orders,
)
