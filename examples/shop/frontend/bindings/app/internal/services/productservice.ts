// Stand-in for the backend's generated ProductService binding; the records
// live in memory (see store.ts).
import * as models from './models.ts'
import { products } from './seed.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding(
  'Product',
  (source) => new models.Product(source),
  products,
)
