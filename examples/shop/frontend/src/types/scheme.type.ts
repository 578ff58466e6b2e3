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

/** The scheme of model T. Every key is optional because a model class may
 * hold fields the models file does not list (those of an embedded struct). */
export type Scheme<T> = { [K in keyof T]?: SchemeField }
