// The blog's models as the backend's binding generator writes them as
// classes. `class` cannot name a class in TypeScript, so it is exported
// under that name from a class of another name.

export class Author {
  "ID": number
  "FirstName": string
  "LastName": string
  "Email": string
  "Address": { City: string }
  "Joined": string

  /** Creates a new Author instance. */
  constructor($$source: Partial<Author> = {}) {
    this["ID"] = 0
    this["FirstName"] = ""
    this["LastName"] = ""
    this["Email"] = ""
    this["Address"] = { City: "" }
    this["Joined"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Author instance from a string or object. */
  static createFrom($$source: any = {}): Author {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Author($$parsedSource as Partial<Author>)
  }
}

export class Tag {
  "ID": number
  "Name": string
  "Color": string

  /** Creates a new Tag instance. */
  constructor($$source: Partial<Tag> = {}) {
    this["ID"] = 0
    this["Name"] = ""
    this["Color"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Tag instance from a string or object. */
  static createFrom($$source: any = {}): Tag {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Tag($$parsedSource as Partial<Tag>)
  }
}

class ClassModel {
  "ID": number
  "Name": string

  /** Creates a new ClassModel instance. */
  constructor($$source: Partial<ClassModel> = {}) {
    this["ID"] = 0
    this["Name"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new ClassModel instance from a string or object. */
  static createFrom($$source: any = {}): ClassModel {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new ClassModel($$parsedSource as Partial<ClassModel>)
  }
}
export { ClassModel as class }

export class Post {
  "ID": number
  "Title": string
  "AuthorID": number
  "Author": Author | null
  "Tags": Tag[]
  "Group": ClassModel | null
  "Reviewer": I | null
  "Left": Model_x | null
  "Right": _x | null
  "Width": number
  "Height": number
  "Kind": Record<string, unknown>
  "Meta": { Slug: string }

  /** Creates a new Post instance. */
  constructor($$source: Partial<Post> = {}) {
    this["ID"] = 0
    this["Title"] = ""
    this["AuthorID"] = 0
    this["Author"] = null
    this["Tags"] = []
    this["Group"] = null
    this["Reviewer"] = null
    this["Left"] = null
    this["Right"] = null
    this["Width"] = 0
    this["Height"] = 0
    this["Kind"] = {}
    this["Meta"] = { Slug: "" }
    Object.assign(this, $$source)
  }

  /** Creates a new Post instance from a string or object. */
  static createFrom($$source: any = {}): Post {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    if ($$parsedSource["Author"]) {
      $$parsedSource["Author"] = Author.createFrom($$parsedSource["Author"])
    }
    if ($$parsedSource["Tags"]) {
      $$parsedSource["Tags"] = ($$parsedSource["Tags"] as unknown[]).map(Tag.createFrom)
    }
    if ($$parsedSource["Group"]) {
      $$parsedSource["Group"] = ClassModel.createFrom($$parsedSource["Group"])
    }
    if ($$parsedSource["Reviewer"]) {
      $$parsedSource["Reviewer"] = I.createFrom($$parsedSource["Reviewer"])
    }
    if ($$parsedSource["Left"]) {
      $$parsedSource["Left"] = Model_x.createFrom($$parsedSource["Left"])
    }
    if ($$parsedSource["Right"]) {
      $$parsedSource["Right"] = _x.createFrom($$parsedSource["Right"])
    }
    return new Post($$parsedSource as Partial<Post>)
  }
}

export class I {
  "ID": number
  "Name": string

  /** Creates a new I instance. */
  constructor($$source: Partial<I> = {}) {
    this["ID"] = 0
    this["Name"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new I instance from a string or object. */
  static createFrom($$source: any = {}): I {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new I($$parsedSource as Partial<I>)
  }
}

export class Model_x {
  "ID": number
  "Name": string

  /** Creates a new Model_x instance. */
  constructor($$source: Partial<Model_x> = {}) {
    this["ID"] = 0
    this["Name"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new Model_x instance from a string or object. */
  static createFrom($$source: any = {}): Model_x {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new Model_x($$parsedSource as Partial<Model_x>)
  }
}

export class _x {
  "ID": number
  "Name": string

  /** Creates a new _x instance. */
  constructor($$source: Partial<_x> = {}) {
    this["ID"] = 0
    this["Name"] = ""
    Object.assign(this, $$source)
  }

  /** Creates a new _x instance from a string or object. */
  static createFrom($$source: any = {}): _x {
    const $$parsedSource = typeof $$source === "string" ? JSON.parse($$source) : $$source
    return new _x($$parsedSource as Partial<_x>)
  }
}
