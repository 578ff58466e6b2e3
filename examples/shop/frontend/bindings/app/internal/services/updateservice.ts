// Stand-in for the backend's generated UpdateService binding; the records
// live in memory (see store.ts).
import * as models from './models.ts'
import { updates } from './seed.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding(
  'Update',
  (source) => new models.Update(source),
  updates,
)
