// Stand-in for the backend's generated Badge service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Badge>(
  'Badge',
  (source) => new models.Badge(source),
  [],
)
