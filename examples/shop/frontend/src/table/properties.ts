// Which property of a record holds the field of a scheme key. The scheme is
// keyed by Go field names, while the bindings name a record's properties as
// encoding/json does (the json tag's name where there is one), so `CreatedAt`
// may live in `created_at` and `ID` in `id`. No Vue here: the table and the
// tests both use it as it is.

/** Finds the property of a scheme key, or null when no property holds it. */
export type Lookup = (key: string) => string | null

/** A name as the loose match compares it: lower case, no `_` or `-`. */
export function looseName(name: string): string {
  return name.toLowerCase().replace(/[_-]/g, '')
}

/** The own property names of the records, in the order first met; lists are
 * walked element by element, so the records of a list field count too. */
export function propertiesOf(values: Iterable<unknown>): string[] {
  const names = new Set<string>()
  const add = (value: unknown) => {
    if (Array.isArray(value)) value.forEach(add)
    else if (value !== null && typeof value === 'object') Object.keys(value).forEach((name) => names.add(name))
  }
  for (const value of values) add(value)
  return [...names]
}

/** The lookup over one model's properties (the union of its loaded records'
 * own properties): the property of the key's own name; else the one property
 * whose loose name is the key's (two or more such: none); else none. With no
 * property at all (no record loaded) there is nothing to match, and every key
 * stands for itself. */
export function lookupOver(properties: Iterable<string>): Lookup {
  const exact = new Set(properties)
  if (exact.size === 0) return (key) => key
  const loose = new Map<string, string | null>()
  for (const name of exact) {
    const folded = looseName(name)
    loose.set(folded, loose.has(folded) ? null : name)
  }
  return (key) => (exact.has(key) ? key : (loose.get(looseName(key)) ?? null))
}
