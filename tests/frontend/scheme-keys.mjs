// Prints the own keys of the scheme object that a generated <Model>Scheme.vue
// declares, evaluated as JavaScript evaluates the object literal, one line,
// blank-separated. Exits 1 when the object does not hold exactly the keys
// its literal writes, or when its prototype is not the plain Object's (as a
// key __proto__ makes it).
//
// Usage: node scheme-keys.mjs SCHEME.vue
import { readFileSync } from 'node:fs'

const [file] = process.argv.slice(2)
const text = readFileSync(file, 'utf8')
const start = text.indexOf('= reactive(')
const end = text.indexOf('\n})', start)
if (start < 0 || end < 0) {
  console.error(`scheme-keys: no scheme object in ${file}`)
  process.exit(1)
}
const literal = text.slice(start + '= reactive('.length, end + 2)
const scheme = new Function(`return (${literal})`)()
const keys = Object.keys(scheme)
const written = [...literal.matchAll(/^([^\s:]+):\{$/gm)].map((m) => m[1])
console.log(keys.join(' '))
if (Object.getPrototypeOf(scheme) !== Object.prototype) {
  console.error(`scheme-keys: the scheme of ${file} has another prototype: ${JSON.stringify(Object.getPrototypeOf(scheme))}`)
  process.exit(1)
}
if (keys.join(' ') !== written.join(' ')) {
  console.error(`scheme-keys: ${file} writes the keys '${written.join(' ')}', the object holds '${keys.join(' ')}'`)
  process.exit(1)
}
