// The in-memory table behind each stand-in binding module, so the frontend
// runs in a plain browser without the desktop backend.

/** The functions that every <model>service.ts binding module exports. */
export interface Binding<T> {
  /** Every record, in id order. Declared unknown, as the bindings of the
   * backend's generic CRUD service are: callers cast it to what they want. */
  GetAll(): Promise<unknown>
  /** The record with this id, or null. */
  GetById(id: number): Promise<T | null>
  /** Stores a copy of `item` under a new id and returns the stored record. */
  Create(item: T): Promise<T>
  /** Replaces the record with the id of `item`; fails if there is none. */
  Update(item: T): Promise<void>
  /** Removes the record with this id, if there is one. */
  Delete(id: number): Promise<void>
  Count(): Promise<number>
}

/** A binding over an in-memory table that starts with the `seed` records.
 * Records go in and out as JSON copies, as they cross the desktop bridge:
 * a caller's object is never kept, so its edits reach the table only
 * through Update. */
export function memoryBinding<T extends { ID: number }>(
  model: string,
  make: (source: Partial<T>) => T,
  seed: T[],
): Binding<T> {
  const copy = (record: T): T => make(JSON.parse(JSON.stringify(record)))
  const rows = new Map<number, T>(seed.map((record) => [record.ID, copy(record)]))
  let nextId = Math.max(0, ...rows.keys()) + 1

  return {
    GetAll: async () => [...rows.values()].map(copy),
    GetById: async (id) => {
      const record = rows.get(id)
      return record ? copy(record) : null
    },
    Create: async (item) => {
      const record = copy({ ...copy(item), ID: nextId++ })
      rows.set(record.ID, record)
      return copy(record)
    },
    Update: async (item) => {
      if (!rows.has(item.ID)) throw new Error(`${model} ${item.ID} does not exist`)
      rows.set(item.ID, copy(item))
    },
    Delete: async (id) => {
      rows.delete(id)
    },
    Count: async () => rows.size,
  }
}
