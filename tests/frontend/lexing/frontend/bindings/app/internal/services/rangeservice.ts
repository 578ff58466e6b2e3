// Stand-in for the backend's generated Range service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Range>(
  'Range',
  (source) => new models.Range(source),
  [],
)
