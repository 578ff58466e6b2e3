// Stand-in for the backend's generated CustomerService binding; the records
// live in memory (see store.ts).
import * as models from './models.ts'
import { customers } from './seed.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding(
  'Customer',
  (source) => new models.Customer(source),
  customers,
)
