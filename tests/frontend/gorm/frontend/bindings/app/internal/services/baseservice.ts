// Stand-in for the backend's generated Base service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Base>(
  'Base',
  (source) => new models.Base(source),
  [],
)
