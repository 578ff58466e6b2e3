// The classService binding of the blog's models as interfaces, in the binding
// generator's shape; in memory (store.ts), starting empty.
import { CancellablePromise as $CancellablePromise } from './cancellable.ts'
import type * as $models from './models.ts'
import { memoryTable } from './store.ts'

const $table = memoryTable<$models.class>('class', [])

export function Count(): $CancellablePromise<number> {
  return $table.count()
}

export function Create(item: $models.class): $CancellablePromise<$models.class> {
  return $table.create(item)
}

export function Delete(id: number): $CancellablePromise<void> {
  return $table.remove(id)
}

export function GetAll(): $CancellablePromise<$models.class[]> {
  return $table.all()
}

export function GetById(id: number): $CancellablePromise<$models.class | null> {
  return $table.byId(id)
}

export function Update(item: $models.class): $CancellablePromise<void> {
  return $table.update(item)
}
