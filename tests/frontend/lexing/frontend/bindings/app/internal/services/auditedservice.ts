// Stand-in for the backend's generated Audited service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Audited>(
  'Audited',
  (source) => new models.Audited(source),
  [],
)
