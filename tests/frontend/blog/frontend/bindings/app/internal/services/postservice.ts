// Stand-in for the backend's generated Post service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Post>(
  'Post',
  (source) => new models.Post(source),
  [],
)
