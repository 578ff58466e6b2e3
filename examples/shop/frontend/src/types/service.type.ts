// The interface that every generated <model>.service.ts implements.

/** The records readAll resolves to. A generated service casts the binding's
 * list `as unknown as` the model type, so its declared result is T while the
 * value is the list; callers take both forms. */
export type Records<T> = T | T[]

/** Reads and writes the records of model T through the backend bindings. */
export interface IService<T> {
  read(id: number): Promise<T | null>
  readAll(): Promise<Records<T>>
  create(item: T): Promise<void>
  update(item: T): Promise<void>
  delete(id: number): Promise<void>
  count(): Promise<number>
}
