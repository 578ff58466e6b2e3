// Stand-in for the backend's generated Author service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Author>(
  'Author',
  (source) => new models.Author(source),
  [],
)
