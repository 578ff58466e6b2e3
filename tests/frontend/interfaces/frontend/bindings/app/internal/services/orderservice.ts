// The OrderService binding of the interface form: the models are types
// only, so nothing is made from the parsed records. In memory (store.ts).
import { CancellablePromise as $CancellablePromise } from './cancellable.ts'
import type * as $models from './models.ts'
import { orders } from './seed.ts'
import { memoryTable } from './store.ts'

const $table = memoryTable<$models.Order>('Order', orders)

export function Count(): $CancellablePromise<number> {
  return $table.count()
}

export function Create(item: $models.Order): $CancellablePromise<$models.Order> {
  return $table.create(item)
}

export function Delete(id: number): $CancellablePromise<void> {
  return $table.remove(id)
}

export function GetAll(): $CancellablePromise<$models.Order[]> {
  return $table.all()
}

export function GetById(id: number): $CancellablePromise<$models.Order | null> {
  return $table.byId(id)
}

export function Update(item: $models.Order): $CancellablePromise<void> {
  return $table.update(item)
}
