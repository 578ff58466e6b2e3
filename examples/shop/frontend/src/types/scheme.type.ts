// The shape of the scheme object that a generated <Model>Scheme.vue declares:
// one descriptor per field of the model, keyed by the Go field name.

/** The names a primitive field's type clause may carry. */
export type Primitive = 'string' | 'number' | 'boolean' | 'date' | 'multiple'

/** A field whose values are records of another model, or values the table
 * cannot edit as one primitive (lists, times, pointers). */
export interface Nested {
  /** The records a value is chosen from. Generated files start it empty and
   * fill it with the referenced model's readAll when they are mounted. */
  values: unknown[]
  /** The record fields that make up the text of one value; empty when a
   * value is shown as it is. */
  field: string[]
}

/** The type clause: exactly one of the two is set. */
export interface FieldType {
  primitive?: Primitive
  nested?: Nested
}

/** What the table needs to know about one field. */
export interface SchemeField {
  /** The column label (the ui tag's label); the field name when missing. */
  russian?: string
  /** Left out of the table. */
  hidden?: boolean
  /** Shown, never edited. */
  readonly?: boolean
  /** The value is a list. */
  many?: boolean
  type?: FieldType
}

declare const model: unique symbol

/** The scheme of model T: a descriptor per Go field name. The keys need not
 * be property names of T, since the bindings name properties as
 * encoding/json does (`created_at` for `CreatedAt`), so any key is taken;
 * T rides along in a property no value has, so a table still refuses the
 * scheme of one model with the service of another. */
export type Scheme<T> = { [key: string]: SchemeField } & { readonly [model]?: T }
