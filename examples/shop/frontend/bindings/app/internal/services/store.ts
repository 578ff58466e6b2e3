// The in-memory table behind each stand-in binding module, so the frontend
// runs in a plain browser without the desktop backend.
import { CancellablePromise } from './cancellable.ts'

/** What a <model>service.ts binding module's functions call. */
export interface MemoryTable<T> {
  /** Every record, in id order. */
  all(): CancellablePromise<T[]>
  /** The record with this id, or null. */
  byId(id: number): CancellablePromise<T | null>
  /** Stores a copy of `item` under a new id and returns the stored record. */
  create(item: T): CancellablePromise<T>
  /** Replaces the record with the id of `item`; fails if there is none. */
  update(item: T): CancellablePromise<void>
  /** Removes the record with this id, if there is one. */
  remove(id: number): CancellablePromise<void>
  count(): CancellablePromise<number>
}

/** A table of `model` records, keyed by their property `id` (the one that
 * encoding/json names the ID field by), that starts with the `seed`
 * records. Records go in and out as JSON copies, as they cross the desktop
 * bridge, made into models by `make` (a class's createFrom; with interfaces
 * the parsed JSON is the record): a caller's object is never kept, so its
 * edits reach the table only through update. */
export function memoryTable<T extends { [P in K]?: number }, K extends string>(
  model: string,
  id: K,
  seed: T[],
  make: (source: unknown) => T = (source) => source as T,
): MemoryTable<T> {
  const copy = (record: T): T => make(JSON.parse(JSON.stringify(record)))
  const key = (record: T): number => record[id] ?? 0
  const rows = new Map<number, T>(seed.map((record) => [key(record), copy(record)]))
  let nextId = Math.max(0, ...rows.keys()) + 1
  const call = CancellablePromise.from

  return {
    all: () => call(async () => [...rows.values()].map(copy)),
    byId: (wanted) =>
      call(async () => {
        const record = rows.get(wanted)
        return record ? copy(record) : null
      }),
    create: (item) =>
      call(async () => {
        const record = copy({ ...copy(item), [id]: nextId++ })
        rows.set(key(record), record)
        return copy(record)
      }),
    update: (item) =>
      call(async () => {
        if (!rows.has(key(item))) throw new Error(`${model} ${key(item)} does not exist`)
        rows.set(key(item), copy(item))
      }),
    remove: (wanted) =>
      call(async () => {
        rows.delete(wanted)
      }),
    count: () => call(async () => rows.size),
  }
}
