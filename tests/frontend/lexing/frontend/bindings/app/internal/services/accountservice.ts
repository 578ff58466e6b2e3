// Stand-in for the backend's generated Account service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Account>(
  'Account',
  (source) => new models.Account(source),
  [],
)
