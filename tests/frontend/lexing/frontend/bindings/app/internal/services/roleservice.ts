// Stand-in for the backend's generated Role service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Role>(
  'Role',
  (source) => new models.Role(source),
  [],
)
