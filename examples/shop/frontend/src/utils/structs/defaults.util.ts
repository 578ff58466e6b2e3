import type { Scheme, SchemeField } from '../../types/scheme.type'

/** A new record of the model that `scheme` describes, for the table's input
 * row: every field holds the empty value of its kind (0, '', false, today,
 * an empty list, or null for a record of another model). */
export function getDefaultValues<T>(scheme: Scheme<T>): T {
  const record: Record<string, unknown> = {}
  const fields = Object.entries(scheme) as [string, SchemeField][]
  for (const [name, field] of fields) {
    record[name] = emptyValue(field)
  }
  return record as T
}

function emptyValue(field: SchemeField): unknown {
  if (field.many) return []
  switch (field.type?.primitive) {
    case 'number':
      return 0
    case 'string':
      return ''
    case 'boolean':
      return false
    case 'date':
      return new Date().toISOString().slice(0, 10)
    case 'multiple':
      return []
    default:
      return null
  }
}
