// Stand-in for the backend's generated SchemeService binding; the records
// live in memory (see store.ts).
import * as models from './models.ts'
import { schemes } from './seed.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding(
  'Scheme',
  (source) => new models.Scheme(source),
  schemes,
)
