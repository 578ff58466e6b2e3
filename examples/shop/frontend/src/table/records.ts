// How the table reads records and the scheme: plain functions, so the
// components only lay them out.
import type { SchemeField } from '../types/scheme.type'
import type { Records } from '../types/service.type'
import { lookupOver, propertiesOf, type Lookup } from './properties'

/** A record as the bindings give it: its properties by name. */
export type Row = Record<string, unknown>

/** The records as a list, whichever form readAll gave them in. */
export function asRows<T>(records: Records<T>): Row[] {
  return (Array.isArray(records) ? records : [records]) as unknown as Row[]
}

/** A deep copy to edit, so the shown row stays as loaded until it is saved. */
export function copyRow(row: unknown): Row {
  return JSON.parse(JSON.stringify(row ?? {}))
}

/** The id that read, update and delete take: the number in the property of
 * the key `ID`; null when the record has none. */
export function idOf(row: unknown, lookup: Lookup): number | null {
  const property = lookup('ID')
  if (property === null || row === null || typeof row !== 'object') return null
  const id = (row as Row)[property]
  return typeof id === 'number' ? id : null
}

/** How a field is edited. */
export type InputKind =
  | 'fixed' // shown, never edited: read-only, out of reach, or records the table cannot edit
  | 'text'
  | 'number'
  | 'boolean'
  | 'flag' // a flag that may be null: unset, yes or no
  | 'date'
  | 'time' // a date and time, written back in the form it was loaded in
  | 'list' // a list of texts, typed comma-separated
  | 'numbers' // a list of numbers, typed comma-separated
  | 'choice' // one record of the loaded values
  | 'choices' // several records of the loaded values

export interface Column {
  /** The scheme key, the Go field name. */
  name: string
  label: string
  field: SchemeField
  /** The records' property that holds the field; null when none does. */
  property: string | null
  kind: InputKind
  /** Emptying the input gives null, as for a pointer. */
  nullable: boolean
  /** The `field` names as the related records name them (null: none). */
  shown: (string | null)[]
  /** The lookup over the related records' properties. */
  related: Lookup
  /** What follows the minutes in this field's times (seconds, zone). */
  timeTail: string
}

const isoTime = /^(\d{4}-\d{2}-\d{2})T(\d{2}:\d{2})(.*)$/

const isRecord = (value: unknown): value is Row => value !== null && typeof value === 'object' && !Array.isArray(value)
const isTime = (value: unknown) => typeof value === 'string' && isoTime.test(value)

/** The elements a field's loaded values hold: each list's elements for a
 * list field, else the values themselves; nulls left out. */
function elementsOf(field: SchemeField, values: unknown[]): unknown[] {
  return values
    .flatMap((value) => (field.many && Array.isArray(value) ? value : [value]))
    .filter((value) => value !== null && value !== undefined)
}

/** How a field is edited, from its scheme and the values loaded for it: a
 * value the table cannot edit as one primitive is only shown, so a save
 * sends it back as it was loaded. */
export function inputKind(field: SchemeField, values: unknown[]): { kind: InputKind; nullable: boolean } {
  const fixed = { kind: 'fixed' as const, nullable: false }
  if (field.readonly) return fixed
  const { primitive, nested } = field.type ?? {}
  // Records are picked from the loaded values, never typed.
  if (nested?.field.length && nested.values.length) return { kind: field.many ? 'choices' : 'choice', nullable: false }
  const elements = elementsOf(field, values)
  if (nested?.field.length || elements.some((element) => typeof element === 'object')) return fixed
  if (field.many || primitive === 'multiple') {
    if (elements.every((element) => typeof element === 'string')) return { kind: 'list', nullable: false }
    if (elements.every((element) => typeof element === 'number')) return { kind: 'numbers', nullable: false }
    return fixed
  }
  switch (primitive) {
    case 'number':
    case 'boolean':
    case 'date':
      return { kind: primitive, nullable: false }
    case 'string':
      return { kind: 'text', nullable: false }
  }
  // A nested type holding one primitive: a time, a pointer or a named type.
  if (elements.length && elements.every(isTime)) return { kind: 'time', nullable: true }
  if (elements.length && elements.every((element) => typeof element === 'number')) return { kind: 'number', nullable: true }
  if (elements.length && elements.every((element) => typeof element === 'boolean')) return { kind: 'flag', nullable: true }
  if (elements.every((element) => typeof element === 'string')) return { kind: 'text', nullable: true }
  return fixed
}

/** The visible columns, in scheme order (hidden fields left out), read
 * against the loaded rows through the model's lookup. */
export function columnsOf(scheme: object, rows: Row[], lookup: Lookup): Column[] {
  return (Object.entries(scheme) as [string, SchemeField][])
    .filter(([, field]) => !field.hidden)
    .map(([name, field]) => {
      const property = lookup(name)
      const values = property === null ? [] : rows.map((row) => row[property])
      const options = field.type?.nested?.values ?? []
      const related = lookupOver(propertiesOf([...options, ...values]))
      const shape = property === null ? { kind: 'fixed' as const, nullable: false } : inputKind(field, values)
      const time = values.find(isTime) as string | undefined
      return {
        name,
        label: field.russian ?? name,
        field,
        property,
        ...shape,
        shown: (field.type?.nested?.field ?? []).map(related),
        related,
        timeTail: time ? isoTime.exec(time)![3]! : ':00Z',
      }
    })
}

/** The record that create sends: each draft value under the property that
 * the model's lookup gives its key, none for a key that reaches no property;
 * of two keys on one property, the key of that very name wins. */
export function recordOf(draft: Row, keys: string[], lookup: Lookup): Row {
  const record: Row = {}
  for (const key of keys) {
    const property = lookup(key)
    if (property !== null && (!(property in record) || property === key)) record[property] = draft[key]
  }
  return record
}

/** The text of one value: a record by its `field` properties, else by up to
 * three of its primitive properties; a time without its seconds, a flag as
 * yes or no. */
export function itemText(value: unknown, shown: (string | null)[] = []): string {
  if (value === null || value === undefined || value === '') return '—'
  if (typeof value === 'boolean') return value ? 'yes' : 'no'
  if (typeof value === 'string') {
    const time = isoTime.exec(value)
    return time ? `${time[1]} ${time[2]}` : value
  }
  if (Array.isArray(value)) return value.length ? value.map((element) => itemText(element)).join(', ') : '—'
  if (!isRecord(value)) return String(value)
  if (shown.length) return shown.map((name) => (name === null ? '—' : itemText(value[name]))).join(' · ')
  const entries = Object.entries(value)
  const primitives = entries.filter(([, element]) => element !== null && typeof element !== 'object')
  if (primitives.length) return primitives.slice(0, 3).map(([name, element]) => `${name}: ${itemText(element)}`).join(' · ')
  return entries.length ? entries.map(([name]) => name).join(', ') : '—'
}

/** The texts a cell shows: one per list element, one for any other value. */
export function cellTexts(column: Column, value: unknown): string[] {
  if (Array.isArray(value)) return value.length ? value.map((element) => itemText(element, column.shown)) : ['—']
  return [itemText(value, column.shown)]
}

/** Whether two values are the same record: by id where both have one. */
export function sameRecord(a: unknown, b: unknown, lookup: Lookup): boolean {
  const idA = idOf(a, lookup)
  const idB = idOf(b, lookup)
  if (idA !== null && idB !== null) return idA === idB
  return JSON.stringify(a) === JSON.stringify(b)
}

/** A time typed in a date-and-time input (YYYY-MM-DDTHH:MM, maybe with
 * seconds), in the form of the field's loaded times. */
export function timeValue(typed: string, tail: string): string | null {
  if (typed === '') return null
  return typed.length > 16 ? `${typed}${tail.replace(/^:\d{2}/, '')}` : `${typed}${tail}`
}

/** The date-and-time input's text of a loaded time. */
export function timeInput(value: unknown): string {
  return typeof value === 'string' && isoTime.test(value) ? value.slice(0, 16) : ''
}
