// The ProductService binding of the interface form: the models are types
// only, so nothing is made from the parsed records. In memory (store.ts).
import { CancellablePromise as $CancellablePromise } from './cancellable.ts'
import type * as $models from './models.ts'
import { products } from './seed.ts'
import { memoryTable } from './store.ts'

const $table = memoryTable<$models.Product>('Product', products)

export function Count(): $CancellablePromise<number> {
  return $table.count()
}

export function Create(item: $models.Product): $CancellablePromise<$models.Product> {
  return $table.create(item)
}

export function Delete(id: number): $CancellablePromise<void> {
  return $table.remove(id)
}

export function GetAll(): $CancellablePromise<$models.Product[]> {
  return $table.all()
}

export function GetById(id: number): $CancellablePromise<$models.Product | null> {
  return $table.byId(id)
}

export function Update(item: $models.Product): $CancellablePromise<void> {
  return $table.update(item)
}
