// Stand-in for the backend's generated I service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.I>(
  'I',
  (source) => new models.I(source),
  [],
)
