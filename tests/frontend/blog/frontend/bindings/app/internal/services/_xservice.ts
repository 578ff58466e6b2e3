// Stand-in for the backend's generated _x service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models._x>(
  '_x',
  (source) => new models._x(source),
  [],
)
