// Stand-in for the backend's generated Model_x service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Model_x>(
  'Model_x',
  (source) => new models.Model_x(source),
  [],
)
