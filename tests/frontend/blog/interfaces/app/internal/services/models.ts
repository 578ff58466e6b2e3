// The blog's models as the backend's binding generator writes them as
// interfaces (types only). `class` cannot name an interface in TypeScript,
// so it is exported under that name from an interface of another name.

export interface Author {
  "ID": number
  "FirstName": string
  "LastName": string
  "Email": string
  "Address": { City: string }
  "Joined": string
}

export interface Tag {
  "ID": number
  "Name": string
  "Color": string
}

interface ClassModel {
  "ID": number
  "Name": string
}
export type { ClassModel as class }

export interface Post {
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
}

export interface I {
  "ID": number
  "Name": string
}

export interface Model_x {
  "ID": number
  "Name": string
}

export interface _x {
  "ID": number
  "Name": string
}
