// Stand-in for the backend's generated Customer service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Customer>(
  'Customer',
  (source) => new models.Customer(source),
  [],
)
