// Loads a built page whose bindings are json-named (the store instrumented
// by render-store.ts) in headless Chromium at 1280x800 and checks every model
// section against the property the binding generator wrote for each Go field
// (NAMES, never the kit's own lookup):
// - each visible column's cells show that property's sample value, where a
//   key can reach it (its own name, or the one property of its loose name);
//   a key that reaches another property shows that one's (the known limit,
//   counted); every other cell shows "—";
// - Edit and Save of one field, Delete and Add work against the store; what
//   reaches Update is the loaded record with only that field changed, and
//   what reaches Create carries the bindings' names only (the Go names when
//   no record was loaded);
// - each row's Edit and Delete and the Add button are inside the viewport.
//
// Usage: node check-render.mjs --url URL --names NAMES --playwright DIR
//        [--screenshot FILE] [--report FILE]
// NAMES: JSON { "<Model>": { "<Go name>": "<property>" | null } }. The
// report gets one line per model: "<Model> <filled columns>/<columns>".
// Exit status 0 when every check passes; 1 with the failed checks on stderr.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { dirname } from 'node:path'
import { parseArgs } from 'node:util'
import { checkInChromium, expectValue, fail, same, settle, texts } from './page-checks.mjs'

const { values: args } = parseArgs({
  options: {
    url: { type: 'string' },
    names: { type: 'string' },
    playwright: { type: 'string' },
    screenshot: { type: 'string' },
    report: { type: 'string' },
  },
})
for (const name of ['url', 'names', 'playwright']) {
  if (!args[name]) {
    console.error(`check-render: --${name} is required`)
    process.exit(2)
  }
}
const names = JSON.parse(readFileSync(args.names, 'utf8'))
const TOTAL_MS = 240_000
const VIEWPORT = { width: 1280, height: 800 }

const report = []

const loose = (name) => name.toLowerCase().replace(/[_-]/g, '')
/** The property a key reaches among `properties`, as the README states it. */
function reach(key, properties) {
  if (properties.includes(key)) return key
  const matches = properties.filter((name) => loose(name) === loose(key))
  return matches.length === 1 ? matches[0] : null
}

const isoTime = /^(\d{4}-\d{2}-\d{2})T(\d{2}:\d{2})/
/** What a cell shows of a primitive value; null for records and maps. */
function shown(value) {
  if (value === null || value === undefined || value === '') return '—'
  if (typeof value === 'boolean') return value ? 'yes' : 'no'
  if (typeof value === 'string') {
    const time = isoTime.exec(value)
    return time ? `${time[1]} ${time[2]}` : value
  }
  if (typeof value === 'number') return String(value)
  return null
}

/** Checks one cell (its chip or span texts) against the value it must show. */
function checkCell(what, texts, value) {
  const text = texts.join('')
  if (Array.isArray(value)) {
    if (!value.length) return same(texts, ['—']) || fail(`${what}: an empty list shows ${JSON.stringify(texts)}`)
    const elements = value.map(shown)
    if (elements.every((element) => element !== null)) {
      if (!same(texts, elements)) fail(`${what}: expected the chips ${JSON.stringify(elements)}, got ${JSON.stringify(texts)}`)
    } else if (texts.length !== value.length) fail(`${what}: ${value.length} records show as ${texts.length} chips`)
  } else if (shown(value) !== null) {
    if (text !== shown(value)) fail(`${what}: expected ${JSON.stringify(shown(value))}, got ${JSON.stringify(text)}`)
  } else if (text === '—' && Object.keys(value).length) fail(`${what}: a record shows as "—"`)
  if (/[{}"]/.test(text) && !/[{}"]/.test(JSON.stringify(shown(value) ?? ''))) fail(`${what}: shows raw JSON ${text}`)
}

const render = (page) => page.evaluate(() => JSON.parse(JSON.stringify(globalThis.__vuegenRender ?? null)))

/** The buttons of the section must be inside the viewport, the frame
 * scrolled to the top of the page's view but not sideways. */
async function checkInView(page, model, section) {
  await section.evaluate((node) => window.scrollTo(0, node.getBoundingClientRect().top + window.scrollY))
  const outside = await section.evaluate((node, size) => {
    const inside = (box) => box.left >= 0 && box.top >= 0 && box.right <= size.width && box.bottom <= size.height
    return [...node.querySelectorAll('tr.record button, tr.draft button')]
      .filter((button) => !inside(button.getBoundingClientRect()))
      .map((button) => button.textContent.trim())
  }, VIEWPORT)
  if (outside.length) fail(`${model}: buttons outside the ${VIEWPORT.width}x${VIEWPORT.height} viewport: ${outside.join(', ')}`)
}

async function checkModel(page, model, goNames) {
  const section = page.locator(`section[data-model="${model.toLowerCase()}"]`)
  if ((await section.count()) !== 1) return fail(`${model}: no section on the page`)
  const samples = await settle(async () => (await render(page))?.loaded?.[model], Boolean)
  if (!samples) return fail(`${model}: the page read no record of this model`)
  const rows = section.locator('tbody tr.record')
  if (!(await expectValue(`${model} rows`, () => rows.count(), samples.length))) return
  const properties = [...new Set(samples.flatMap((sample) => Object.keys(sample)))]
  // The columns' keys; a kit that marks only its record cells names them there.
  const fields = (cells) => cells.evaluateAll((nodes) => nodes.map((node) => node.dataset.field))
  let keys = await fields(section.locator('thead th[data-field]'))
  if (!keys.length) keys = await fields(rows.first().locator('td[data-field]'))

  if (!keys.length) return fail(`${model}: the table has no column`)
  let filled = 0
  const limits = []
  for (const key of keys) {
    if (!(key in goNames)) {
      fail(`${model}: the column ${key} is no Go field the bindings list`)
      continue
    }
    const property = goNames[key]
    const reached = reach(key, properties)
    if (reached !== null && reached !== property) limits.push(`${key} shows ${reached}`)
    let full = false
    for (let row = 0; row < samples.length; row++) {
      const cell = rows.nth(row).locator(`td[data-field="${key}"] > span`)
      const got = await texts(cell)
      const what = `${model} row ${row} ${key} (${property ?? 'no property'})`
      if (reached === null) {
        if (!same(got, ['—'])) fail(`${what}: a field no key reaches shows ${JSON.stringify(got)}`)
      } else checkCell(what, got, samples[row][reached])
      full ||= !same(got, ['—'])
    }
    if (full) filled++
  }
  report.push(`${model} ${filled}/${keys.length}${limits.length ? ` (known limit: ${limits.join(', ')})` : ''}`)
  await checkInView(page, model, section)
  await checkEditing(page, model, goNames, section, samples, keys, properties)
}

/** The first column whose cell input is plain text or a number and whose
 * key reaches the property the bindings give it. */
async function editableColumn(row, keys, goNames, properties) {
  for (const key of keys) {
    const property = goNames[key]
    if (property === null || reach(key, properties) !== property) continue
    const input = row.locator(`td[data-field="${key}"] input:is([type="text"]:not([placeholder]), [type="number"])`)
    if (await input.count()) return { key, property, input, number: (await input.getAttribute('type')) === 'number' }
  }
  return null
}

async function calls(page, model, method) {
  return ((await render(page))?.calls ?? []).filter((call) => call.model === model && call.method === method)
}

async function checkEditing(page, model, goNames, section, samples, keys, properties) {
  const rows = section.locator('tbody tr.record')
  const bindingNames = new Set(Object.values(goNames).filter((name) => name !== null))
  const foreign = (item) => Object.keys(item).filter((name) => !bindingNames.has(name))

  if (samples.length) {
    const row = rows.first()
    const edit = row.locator('button', { hasText: 'Edit' })
    if (await edit.isDisabled()) return fail(`${model}: Edit is disabled`)
    await edit.click()
    const column = await editableColumn(row, keys, goNames, properties)
    if (column) {
      const typed = column.number ? 4242 : `edited ${model}`
      await column.input.fill(String(typed))
      await row.locator('button', { hasText: 'Save' }).click()
      await expectValue(`${model} after Save`, () => texts(row.locator(`td[data-field="${column.key}"] > span`)), [String(typed)])
      const [update] = await calls(page, model, 'Update')
      if (!update) fail(`${model}: Save reached no Update`)
      else if (!same(update.item, { ...samples[0], [column.property]: typed })) {
        fail(`${model}: Update got ${JSON.stringify(update.item)}, not the loaded record with ${column.property} = ${typed}`)
      }
    } else {
      report.push(`${model}: no text or number field to edit`)
      await row.locator('button', { hasText: 'Cancel' }).click()
    }
    const before = await rows.count()
    await rows.last().locator('button', { hasText: 'Delete' }).click()
    await expectValue(`${model} after Delete`, () => rows.count(), before - 1)
  }

  const count = await rows.count()
  await section.locator('tr.draft button', { hasText: 'Add' }).click()
  await expectValue(`${model} after Add`, () => rows.count(), count + 1)
  const [create] = await calls(page, model, 'Create')
  if (!create) return fail(`${model}: Add reached no Create`)
  const sent = Object.keys(create.item)
  if (!samples.length) {
    // Nothing was loaded to match against: the values go under the keys.
    if (!sent.every((key) => key in goNames)) fail(`${model}: Create with no record loaded got ${sent.join(', ')}, not Go names`)
  } else if (foreign(create.item).length) {
    fail(`${model}: Create got names the bindings do not have: ${foreign(create.item).join(', ')}`)
  }
}

/** Add on a model whose table started empty: with no record there is nothing
 * to match, so the values go under the keys, the Go names. */
async function checkEmptyCreate(page, model, goNames) {
  const section = page.locator(`section[data-model="${model.toLowerCase()}"]`)
  await expectValue(`${model} started empty`, () => section.locator('tbody tr.record').count(), 0)
  await section.locator('tr.draft button', { hasText: 'Add' }).click()
  const [create] = await settle(() => calls(page, model, 'Create'), (list) => list.length > 0)
  if (!create) return fail(`${model}: Add to an empty table reached no Create`)
  const keys = Object.keys(create.item)
  if (!keys.every((key) => key in goNames)) fail(`${model}: Create with no record loaded got ${keys.join(', ')}, not Go names`)
  const lost = keys.filter((key) => goNames[key] !== key)
  report.push(`${model}: with no record loaded, Create got the Go names${lost.length ? `, so these miss their properties: ${lost.join(', ')}` : ''}`)
}

async function checkPage(page) {
  await page.locator('section.model').first().waitFor()
  if (args.screenshot) {
    mkdirSync(dirname(args.screenshot), { recursive: true })
    await page.screenshot({ path: args.screenshot, fullPage: true })
  }
  const shown = []
  for (const [model, goNames] of Object.entries(names)) {
    if (!(await page.locator(`section[data-model="${model.toLowerCase()}"]`).count())) continue
    shown.push(model)
    await checkModel(page, model, goNames)
  }
  if (!shown.length) fail('no model of NAMES has a section on the page')
  const renamed = shown.find((model) => Object.entries(names[model]).some(([key, name]) => name !== null && name !== key))
  if (renamed) {
    await page.goto(`${args.url}?empty=${renamed}`, { waitUntil: 'load', timeout: 30_000 })
    await checkEmptyCreate(page, renamed, names[renamed])
  }
  for (const line of report) console.log(`check-render: ${line}`)
  if (args.report) writeFileSync(args.report, report.map((line) => `${line}\n`).join(''))
}

await checkInChromium(
  { name: 'check-render', url: args.url, playwright: args.playwright, viewport: VIEWPORT, totalMs: TOTAL_MS },
  checkPage,
  `check-render: every model passed (${args.url})`,
)
