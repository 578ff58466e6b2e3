// Stand-in for the backend's generated Point service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Point>(
  'Point',
  (source) => new models.Point(source),
  [],
)
