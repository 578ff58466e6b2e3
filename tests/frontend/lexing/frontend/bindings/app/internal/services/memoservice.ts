// Stand-in for the backend's generated Memo service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Memo>(
  'Memo',
  (source) => new models.Memo(source),
  [],
)
