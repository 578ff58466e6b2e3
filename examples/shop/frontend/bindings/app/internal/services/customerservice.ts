// Stand-in for the backend's generated CustomerService binding, in its shape:
// one function per method, each returning the runtime's cancellable
// promise. The records live in memory (see store.ts).
import { CancellablePromise as $CancellablePromise } from './cancellable.ts'
import * as $models from './models.ts'
import { customers } from './seed.ts'
import { memoryTable } from './store.ts'

const $table = memoryTable('Customer', customers, $models.Customer.createFrom)

export function Count(): $CancellablePromise<number> {
  return $table.count()
}

export function Create(item: $models.Customer): $CancellablePromise<$models.Customer> {
  return $table.create(item)
}

export function Delete(id: number): $CancellablePromise<void> {
  return $table.remove(id)
}

export function GetAll(): $CancellablePromise<$models.Customer[]> {
  return $table.all()
}

export function GetById(id: number): $CancellablePromise<$models.Customer | null> {
  return $table.byId(id)
}

export function Update(item: $models.Customer): $CancellablePromise<void> {
  return $table.update(item)
}
