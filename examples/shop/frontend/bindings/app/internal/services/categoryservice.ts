// Stand-in for the backend's generated CategoryService binding; the records
// live in memory (see store.ts).
import * as models from './models.ts'
import { categories } from './seed.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding(
  'Category',
  (source) => new models.Category(source),
  categories,
)
