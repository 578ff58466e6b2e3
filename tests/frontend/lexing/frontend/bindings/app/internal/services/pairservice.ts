// Stand-in for the backend's generated Pair service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Pair>(
  'Pair',
  (source) => new models.Pair(source),
  [],
)
