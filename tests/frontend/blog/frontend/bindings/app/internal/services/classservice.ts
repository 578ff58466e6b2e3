// Stand-in for the backend's generated class service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.class>(
  'class',
  (source) => new models.class(source),
  [],
)
