// Stand-in for the backend's generated User service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.User>(
  'User',
  (source) => new models.User(source),
  [],
)
