// Stand-in for the backend's generated Entry service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Entry>(
  'Entry',
  (source) => new models.Entry(source),
  [],
)
