// Stand-in for the backend's generated Size service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Size>(
  'Size',
  (source) => new models.Size(source),
  [],
)
