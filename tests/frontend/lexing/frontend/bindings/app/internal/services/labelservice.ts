// Stand-in for the backend's generated Label service binding, in memory.
import * as models from './models.ts'
import { memoryBinding } from './store.ts'

export const { GetAll, GetById, Create, Update, Delete, Count } = memoryBinding<models.Label>(
  'Label',
  (source) => new models.Label(source),
  [],
)
