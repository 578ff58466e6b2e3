// Stand-in for the backend's generated Order service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Order>(
  'Order',
  (source) => new models.Order(source),
  [],
)
