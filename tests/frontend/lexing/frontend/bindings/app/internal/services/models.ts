// Stand-ins for the model classes the backend's binding generator writes for
// the ledger models file: one property per exported field, promoted ones
// included.

export class Account {
  ID = 0
  Name = ''
  Balance = 0

  constructor(source: Partial<Account> = {}) {
    Object.assign(this, source)
  }
}

export class Entry {
  ID = 0
  Amount = 0
  Memo = ''

  constructor(source: Partial<Entry> = {}) {
    Object.assign(this, source)
  }
}

export class Shape {
  ID = 0
  Origin = ''
  Sides = 0

  constructor(source: Partial<Shape> = {}) {
    Object.assign(this, source)
  }
}

export class Audited {
  ID = 0
  CreatedBy = ''
  Note = ''

  constructor(source: Partial<Audited> = {}) {
    Object.assign(this, source)
  }
}

export class Point {
  ID = 0
  X = 0
  Y = 0

  constructor(source: Partial<Point> = {}) {
    Object.assign(this, source)
  }
}

export class Range {
  ID = 0
  Lo = 0
  Hi = 0

  constructor(source: Partial<Range> = {}) {
    Object.assign(this, source)
  }
}

export class Size {
  ID = 0
  W = 0
  H = 0

  constructor(source: Partial<Size> = {}) {
    Object.assign(this, source)
  }
}

export class Memo {
  ID = 0
  Title = ''
  Body = ''
  Draft = false
  Pages = 0

  constructor(source: Partial<Memo> = {}) {
    Object.assign(this, source)
  }
}

export class Pair {
  ID = 0
  I = ''
  J = ''
  K = 0
  L = 0

  constructor(source: Partial<Pair> = {}) {
    Object.assign(this, source)
  }
}

export class Role {
  ID = 0
  Title = ''

  constructor(source: Partial<Role> = {}) {
    Object.assign(this, source)
  }
}

export class User {
  ID = 0
  Login = ''

  constructor(source: Partial<User> = {}) {
    Object.assign(this, source)
  }
}

export class Tag {
  ID = 0
  Text = ''

  constructor(source: Partial<Tag> = {}) {
    Object.assign(this, source)
  }
}

export class Label {
  ID = 0
  Caption = ''

  constructor(source: Partial<Label> = {}) {
    Object.assign(this, source)
  }
}

export class Badge {
  ID = 0
  Icon = ''

  constructor(source: Partial<Badge> = {}) {
    Object.assign(this, source)
  }
}
