// Stand-in for the backend's generated UpdateService binding, in its shape:
// one function per method, each returning the runtime's cancellable
// promise. The records live in memory (see store.ts).
import { CancellablePromise as $CancellablePromise } from './cancellable.ts'
import * as $models from './models.ts'
import { updates } from './seed.ts'
import { memoryTable } from './store.ts'

const $table = memoryTable('Update', updates, $models.Update.createFrom)

export function Count(): $CancellablePromise<number> {
  return $table.count()
}

export function Create(item: $models.Update): $CancellablePromise<$models.Update> {
  return $table.create(item)
}

export function Delete(id: number): $CancellablePromise<void> {
  return $table.remove(id)
}

export function GetAll(): $CancellablePromise<$models.Update[]> {
  return $table.all()
}

export function GetById(id: number): $CancellablePromise<$models.Update | null> {
  return $table.byId(id)
}

export function Update(item: $models.Update): $CancellablePromise<void> {
  return $table.update(item)
}
