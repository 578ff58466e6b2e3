// The AuditedService binding of the ledger models as classes, in the binding
// generator's shape; in memory (store.ts), starting empty.
import { CancellablePromise as $CancellablePromise } from './cancellable.ts'
import * as $models from './models.ts'
import { memoryTable } from './store.ts'

const $table = memoryTable<$models.Audited>('Audited', [], $models.Audited.createFrom)

export function Count(): $CancellablePromise<number> {
  return $table.count()
}

export function Create(item: $models.Audited): $CancellablePromise<$models.Audited> {
  return $table.create(item)
}

export function Delete(id: number): $CancellablePromise<void> {
  return $table.remove(id)
}

export function GetAll(): $CancellablePromise<$models.Audited[]> {
  return $table.all()
}

export function GetById(id: number): $CancellablePromise<$models.Audited | null> {
  return $table.byId(id)
}

export function Update(item: $models.Audited): $CancellablePromise<void> {
  return $table.update(item)
}
