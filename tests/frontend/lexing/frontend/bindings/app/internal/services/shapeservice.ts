// Stand-in for the backend's generated Shape service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Shape>(
  'Shape',
  (source) => new models.Shape(source),
  [],
)
