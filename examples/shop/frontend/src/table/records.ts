// How the table reads records and the scheme: plain functions, so the
// components only lay them out.
import type { SchemeField } from '../types/scheme.type'
import type { Records } from '../types/service.type'

/** A record as the table handles it: the model's fields by name. */
export type Row = Record<string, unknown>

/** The records as a list, whichever form readAll gave them in. */
export function asRows<T>(records: Records<T>): Row[] {
  return (Array.isArray(records) ? records : [records]) as unknown as Row[]
}

/** A deep copy to edit, so the shown row stays as loaded until it is saved. */
export function copyRow(row: unknown): Row {
  return JSON.parse(JSON.stringify(row ?? {}))
}

/** The id that read, update and delete take; null when the record has none. */
export function rowId(row: Row): number | null {
  return typeof row.ID === 'number' ? row.ID : null
}

export interface Column {
  name: string
  label: string
  field: SchemeField
}

/** The visible columns, in scheme order: hidden fields are left out. */
export function columnsOf(scheme: object): Column[] {
  return (Object.entries(scheme) as [string, SchemeField][])
    .filter(([, field]) => !field.hidden)
    .map(([name, field]) => ({ name, label: field.russian ?? name, field }))
}

/** How a field is edited. */
export type InputKind =
  | 'fixed' // read-only: shown, never edited
  | 'text'
  | 'number'
  | 'boolean'
  | 'date'
  | 'list' // a list of texts, typed comma-separated
  | 'choice' // one record of the loaded values
  | 'choices' // several records of the loaded values

export function inputKind(field: SchemeField): InputKind {
  if (field.readonly) return 'fixed'
  const { primitive, nested } = field.type ?? {}
  if (field.many && !nested?.field.length) return 'list'
  switch (primitive) {
    case 'number':
      return 'number'
    case 'boolean':
      return 'boolean'
    case 'date':
      return 'date'
    case 'multiple':
      return 'list'
    case 'string':
      return 'text'
  }
  // A nested field that names record fields holds records: they are picked
  // from the loaded values, never typed.
  if (nested?.field.length) return field.many ? 'choices' : 'choice'
  return 'text'
}

const isoTime = /^(\d{4}-\d{2}-\d{2})T(\d{2}:\d{2})/

/** The text of one value: a record by its `field` names, a time without its
 * seconds, a flag as yes or no. */
export function itemText(value: unknown, fields: string[] = []): string {
  if (value === null || value === undefined || value === '') return '—'
  if (typeof value === 'boolean') return value ? 'yes' : 'no'
  if (typeof value === 'string') {
    const time = isoTime.exec(value)
    return time ? `${time[1]} ${time[2]}` : value
  }
  if (typeof value !== 'object') return String(value)
  const row = value as Row
  if (fields.length) return fields.map((name) => itemText(row[name])).join(' · ')
  return rowId(row) !== null ? `#${row.ID}` : JSON.stringify(value)
}

/** The texts a cell shows: one per list element, one for any other value. */
export function cellTexts(field: SchemeField, value: unknown): string[] {
  const fields = field.type?.nested?.field ?? []
  if (Array.isArray(value)) return value.length ? value.map((element) => itemText(element, fields)) : ['—']
  return [itemText(value, fields)]
}

/** Whether two values are the same record: by id where both have one. */
export function sameRecord(a: unknown, b: unknown): boolean {
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    const idA = rowId(a as Row)
    const idB = rowId(b as Row)
    if (idA !== null && idB !== null) return idA === idB
  }
  return JSON.stringify(a) === JSON.stringify(b)
}
