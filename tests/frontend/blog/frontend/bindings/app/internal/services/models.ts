// Stand-ins for the model classes the backend's binding generator writes for
// the blog's models file. `class` cannot name a class in TypeScript, so it is
// exported under that name from a class of another name.

export class Author {
  ID = 0
  FirstName = ''
  LastName = ''
  Email = ''
  Address = { City: '' }
  Joined = ''

  constructor(source: Partial<Author> = {}) {
    Object.assign(this, source)
  }
}

export class Tag {
  ID = 0
  Name = ''
  Color = ''

  constructor(source: Partial<Tag> = {}) {
    Object.assign(this, source)
  }
}

class ClassModel {
  ID = 0
  Name = ''

  constructor(source: Partial<ClassModel> = {}) {
    Object.assign(this, source)
  }
}
export { ClassModel as class }

export class Post {
  ID = 0
  Title = ''
  AuthorID = 0
  Author: Author | null = null
  Tags: Tag[] = []
  Group: ClassModel | null = null
  Reviewer: I | null = null
  Left: Model_x | null = null
  Right: _x | null = null
  Width = 0
  Height = 0
  Kind = {}
  Meta = { Slug: '' }

  constructor(source: Partial<Post> = {}) {
    Object.assign(this, source)
  }
}

export class I {
  ID = 0
  Name = ''

  constructor(source: Partial<I> = {}) {
    Object.assign(this, source)
  }
}

export class Model_x {
  ID = 0
  Name = ''

  constructor(source: Partial<Model_x> = {}) {
    Object.assign(this, source)
  }
}

export class _x {
  ID = 0
  Name = ''

  constructor(source: Partial<_x> = {}) {
    Object.assign(this, source)
  }
}
