// The ledger models file's models as the backend's binding generator writes
// them as classes: one required property per exported field, promoted ones
// included, set in the constructor.

export class Account {
  "ID": number
  "Name": string
  "Balance": number

  /** Creates a new Account instance. */
  constructor($$source: Partial<Account> = {}) {
    this["ID"] = 0
    this["Name"] = ""
    this["Balance"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Account instance from a string or object. */
  static createFrom($$source: any = {}): Account {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Account($$parsedSource as Partial<Account>)
  }
}

export class Entry {
  "ID": number
  "Amount": number
  "Memo": string

  /** Creates a new Entry instance. */
  constructor($$source: Partial<Entry> = {}) {
    this["ID"] = 0
    this["Amount"] = 0
    this["Memo"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Entry instance from a string or object. */
  static createFrom($$source: any = {}): Entry {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Entry($$parsedSource as Partial<Entry>)
  }
}

export class Shape {
  "ID": number
  "Origin": string
  "Sides": number

  /** Creates a new Shape instance. */
  constructor($$source: Partial<Shape> = {}) {
    this["ID"] = 0
    this["Origin"] = ""
    this["Sides"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Shape instance from a string or object. */
  static createFrom($$source: any = {}): Shape {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Shape($$parsedSource as Partial<Shape>)
  }
}

export class Audited {
  "ID": number
  "CreatedBy": string
  "Note": string

  /** Creates a new Audited instance. */
  constructor($$source: Partial<Audited> = {}) {
    this["ID"] = 0
    this["CreatedBy"] = ""
    this["Note"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Audited instance from a string or object. */
  static createFrom($$source: any = {}): Audited {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Audited($$parsedSource as Partial<Audited>)
  }
}

export class Point {
  "ID": number
  "X": number
  "Y": number

  /** Creates a new Point instance. */
  constructor($$source: Partial<Point> = {}) {
    this["ID"] = 0
    this["X"] = 0
    this["Y"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Point instance from a string or object. */
  static createFrom($$source: any = {}): Point {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Point($$parsedSource as Partial<Point>)
  }
}

export class Range {
  "ID": number
  "Lo": number
  "Hi": number

  /** Creates a new Range instance. */
  constructor($$source: Partial<Range> = {}) {
    this["ID"] = 0
    this["Lo"] = 0
    this["Hi"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Range instance from a string or object. */
  static createFrom($$source: any = {}): Range {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Range($$parsedSource as Partial<Range>)
  }
}

export class Size {
  "ID": number
  "W": number
  "H": number

  /** Creates a new Size instance. */
  constructor($$source: Partial<Size> = {}) {
    this["ID"] = 0
    this["W"] = 0
    this["H"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Size instance from a string or object. */
  static createFrom($$source: any = {}): Size {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Size($$parsedSource as Partial<Size>)
  }
}

export class Memo {
  "ID": number
  "Title": string
  "Body": string
  "Draft": boolean
  "Pages": number

  /** Creates a new Memo instance. */
  constructor($$source: Partial<Memo> = {}) {
    this["ID"] = 0
    this["Title"] = ""
    this["Body"] = ""
    this["Draft"] = false
    this["Pages"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Memo instance from a string or object. */
  static createFrom($$source: any = {}): Memo {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Memo($$parsedSource as Partial<Memo>)
  }
}

export class Pair {
  "ID": number
  "I": string
  "J": string
  "K": number
  "L": number

  /** Creates a new Pair instance. */
  constructor($$source: Partial<Pair> = {}) {
    this["ID"] = 0
    this["I"] = ""
    this["J"] = ""
    this["K"] = 0
    this["L"] = 0
    Object.assign(this, $$source)
  }

  /** Creates a new Pair instance from a string or object. */
  static createFrom($$source: any = {}): Pair {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Pair($$parsedSource as Partial<Pair>)
  }
}

export class Role {
  "ID": number
  "Title": string

  /** Creates a new Role instance. */
  constructor($$source: Partial<Role> = {}) {
    this["ID"] = 0
    this["Title"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Role instance from a string or object. */
  static createFrom($$source: any = {}): Role {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Role($$parsedSource as Partial<Role>)
  }
}

export class User {
  "ID": number
  "Login": string

  /** Creates a new User instance. */
  constructor($$source: Partial<User> = {}) {
    this["ID"] = 0
    this["Login"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new User instance from a string or object. */
  static createFrom($$source: any = {}): User {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new User($$parsedSource as Partial<User>)
  }
}

export class Tag {
  "ID": number
  "Text": string

  /** Creates a new Tag instance. */
  constructor($$source: Partial<Tag> = {}) {
    this["ID"] = 0
    this["Text"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Tag instance from a string or object. */
  static createFrom($$source: any = {}): Tag {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Tag($$parsedSource as Partial<Tag>)
  }
}

export class Label {
  "ID": number
  "Caption": string

  /** Creates a new Label instance. */
  constructor($$source: Partial<Label> = {}) {
    this["ID"] = 0
    this["Caption"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Label instance from a string or object. */
  static createFrom($$source: any = {}): Label {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Label($$parsedSource as Partial<Label>)
  }
}

export class Badge {
  "ID": number
  "Icon": string

  /** Creates a new Badge instance. */
  constructor($$source: Partial<Badge> = {}) {
    this["ID"] = 0
    this["Icon"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Badge instance from a string or object. */
  static createFrom($$source: any = {}): Badge {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Badge($$parsedSource as Partial<Badge>)
  }
}
