// Stand-in for the backend's generated OrderItemService binding; the records
// live in memory (see store.ts).
import * as models from './models.ts'
import { orderItems } from './seed.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding(
  'OrderItem',
  (source) => new models.OrderItem(source),
  orderItems,
)
