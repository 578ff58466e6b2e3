// Stand-in for the backend's generated Tag service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Tag>(
  'Tag',
  (source) => new models.Tag(source),
  [],
)
