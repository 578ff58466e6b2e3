// The frontend kit's record handling, without a browser: the lookup from a
// scheme key to a record's property, the record that create sends, how a
// field is edited given what was loaded for it, and the time form a save
// writes back. Run by kit.sh units over the kit compiled by tsc.
//
// Usage: node --test records.test.mjs (with KIT naming the compiled kit)
import assert from 'node:assert/strict'
import { createRequire } from 'node:module'
import { join } from 'node:path'
import { test } from 'node:test'

const require = createRequire(import.meta.url)
const kit = process.env.KIT
if (!kit) throw new Error('KIT must name the folder of the compiled table/ modules')
const { lookupOver, propertiesOf } = require(join(kit, 'properties.js'))
const { columnsOf, idOf, inputKind, itemText, recordOf, timeValue } = require(join(kit, 'records.js'))

test('a scheme key finds its property', async (t) => {
  const cases = [
    // [case, the records' properties, key, property]
    ['its own name', ['ID', 'Name'], 'Name', 'Name'],
    ['another case', ['id', 'name'], 'ID', 'id'],
    ['snake case', ['created_at', 'id'], 'CreatedAt', 'created_at'],
    ['kebab case', ['created-at'], 'CreatedAt', 'created-at'],
    ['underscores in the key', ['UserID'], 'User_ID', 'UserID'],
    ['two loose candidates: none', ['user_id', 'userId'], 'UserID', null],
    ['no candidate: none', ['thumb', 'id'], 'Thumbnail', null],
    ['its own name before a loose one', ['name', 'Name'], 'name', 'name'],
    ['its own name beside two loose ones', ['Name', 'name', 'NAME'], 'Name', 'Name'],
    ['a Go name that is another field\'s json name', ['name', 'preferred_username'], 'Name', 'name'],
    ['the same name of the other field: none', ['name', 'preferred_username'], 'DisplayName', null],
    ['no record loaded: the key itself', [], 'CreatedAt', 'CreatedAt'],
  ]
  for (const [name, properties, key, property] of cases) {
    await t.test(name, () => assert.equal(lookupOver(properties)(key), property))
  }
})

test('the properties are the union over the records, lists walked', () => {
  // omitempty leaves `phone` out of the first record; it still counts.
  const rows = [{ id: 1, name: 'a' }, { id: 2, name: 'b', phone: '1' }, [{ code: 'x' }], null, 3]
  assert.deepEqual(propertiesOf(rows), ['id', 'name', 'phone', 'code'])
})

test('the row id is the number under the property of ID', () => {
  assert.equal(idOf({ id: 7 }, lookupOver(['id'])), 7)
  assert.equal(idOf({ ID: 7 }, lookupOver(['ID'])), 7)
  assert.equal(idOf({ id: '7' }, lookupOver(['id'])), null)
  assert.equal(idOf({ ident: 7 }, lookupOver(['ident'])), null)
})

test('create sends each value under the property of its key', async (t) => {
  const draft = { ID: 0, Name: 'n', CreatedAt: null, Thumbnail: 'lost' }
  const keys = Object.keys(draft)
  await t.test('mapped names only, unreachable keys left out', () =>
    assert.deepEqual(recordOf(draft, keys, lookupOver(['id', 'name', 'created_at', 'thumb'])), {
      id: 0,
      name: 'n',
      created_at: null,
    }))
  await t.test('no record loaded: under the keys', () => assert.deepEqual(recordOf(draft, keys, lookupOver([])), draft))
  await t.test('two keys on one property: the one of its name wins', () => {
    const both = { name: 'own', Name: 'loose' }
    assert.deepEqual(recordOf(both, ['name', 'Name'], lookupOver(['name'])), { name: 'own' })
    assert.deepEqual(recordOf(both, ['Name', 'name'], lookupOver(['name'])), { name: 'own' })
  })
})

const nested = (extra = {}) => ({ type: { nested: { values: [], field: [] } }, ...extra })

test('a field is edited as what was loaded for it', async (t) => {
  const cases = [
    // [case, scheme field, loaded values, kind, nullable]
    ['a read-only field', { readonly: true, type: { primitive: 'string' } }, ['a'], 'fixed', false],
    ['a string', { type: { primitive: 'string' } }, ['a'], 'text', false],
    ['a number', { type: { primitive: 'number' } }, [1], 'number', false],
    ['a list of texts', nested({ many: true }), [['a'], []], 'list', false],
    ['a list of numbers', nested({ many: true }), [[1, 2], []], 'numbers', false],
    ['a list of records', nested({ many: true }), [[{ id: 1 }], []], 'fixed', false],
    ['an empty list', nested({ many: true }), [[], null], 'list', false],
    ['a map', nested(), [{ a: '1' }, null], 'fixed', false],
    ['a record without data=', nested(), [{ id: 1, name: 'x' }], 'fixed', false],
    ['a time', nested(), ['2025-03-03T09:12:00Z'], 'time', true],
    ['a pointer to a time', nested(), ['2025-03-03T09:12:00+02:00', null], 'time', true],
    ['a pointer to a number', nested(), [3, null], 'number', true],
    ['a pointer to a flag', nested(), [true, null], 'flag', true],
    ['a pointer to a string', nested(), ['a', null], 'text', true],
    ['nothing loaded', nested(), [null], 'text', true],
    ['records to pick', { type: { nested: { values: [{ id: 1 }], field: ['Name'] } } }, [null], 'choice', false],
    ['records to pick, a list', { many: true, type: { nested: { values: [{ id: 1 }], field: ['Name'] } } }, [[]], 'choices', false],
    ['records with nothing to pick', { type: { nested: { values: [], field: ['Name'] } } }, [{ id: 1 }], 'fixed', false],
  ]
  for (const [name, field, values, kind, nullable] of cases) {
    await t.test(name, () => assert.deepEqual(inputKind(field, values), { kind, nullable }))
  }
})

test('a column reads its property and its records\' field names', () => {
  const scheme = {
    ID: { hidden: true, type: { primitive: 'number' } },
    Customer: { type: { nested: { values: [{ id: 1, full_name: 'Ada' }], field: ['FullName', 'Email'] } } },
    Thumbnail: { type: { primitive: 'string' } },
  }
  const rows = [{ id: 5, customer: { id: 1, full_name: 'Ada' }, thumb: 'x.png' }]
  const [customer, thumbnail] = columnsOf(scheme, rows, lookupOver(propertiesOf(rows)))
  assert.equal(customer.property, 'customer')
  assert.deepEqual(customer.shown, ['full_name', null])
  assert.equal(customer.kind, 'choice')
  assert.equal(itemText(rows[0].customer, customer.shown), 'Ada · —')
  assert.equal(thumbnail.property, null)
  assert.equal(thumbnail.kind, 'fixed')
})

test('values show readably, never as JSON', async (t) => {
  const cases = [
    ['a record by its field names', { id: 1, name: 'Ada', mail: 'a@b' }, ['name', 'mail'], 'Ada · a@b'],
    ['a record by three primitives', { id: 1, name: 'Ada', tags: ['x'], mail: 'a@b', age: 3 }, [], 'id: 1 · name: Ada · mail: a@b'],
    ['a map', { colour: 'red' }, [], 'colour: red'],
    ['a record of records', { a: { b: 1 }, c: [] }, [], 'a, c'],
    ['an empty map', {}, [], '—'],
    ['a time', '2025-03-03T09:12:45.5Z', [], '2025-03-03 09:12'],
    ['a flag', false, [], 'no'],
  ]
  for (const [name, value, shown, text] of cases) {
    await t.test(name, () => assert.equal(itemText(value, shown), text))
  }
})

test('a typed time keeps the form of the loaded ones', async (t) => {
  const cases = [
    ['seconds and a zone', '2025-04-01T10:30', ':00Z', '2025-04-01T10:30:00Z'],
    ['fractions and an offset', '2025-04-01T10:30', ':07.25+02:00', '2025-04-01T10:30:07.25+02:00'],
    ['typed seconds', '2025-04-01T10:30:15', ':07+02:00', '2025-04-01T10:30:15+02:00'],
    ['emptied', '', ':00Z', null],
  ]
  for (const [name, typed, tail, written] of cases) {
    await t.test(name, () => assert.equal(timeValue(typed, tail), written))
  }
})
