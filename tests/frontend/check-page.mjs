// Loads the built shop page in headless Chromium and checks what a user sees:
// the labelled columns of every model, no hidden field, the seeded rows, the
// related records that each scheme loads when it is mounted, one
// create-edit-delete round through a generated service, and a related
// record picked from the loaded ones.
//
// Usage: node check-page.mjs --url URL --screenshot FILE --playwright DIR
//        [--expect shop|empty]
// DIR is a folder whose node_modules holds playwright-core. Exit status 0
// when every check passes; 1 with the failed checks on stderr otherwise.
import { mkdirSync } from 'node:fs'
import { dirname } from 'node:path'
import { parseArgs } from 'node:util'
import { checkInChromium, expectValue, fail, texts } from './page-checks.mjs'

const { values: args } = parseArgs({
  options: {
    url: { type: 'string' },
    screenshot: { type: 'string' },
    playwright: { type: 'string' },
    expect: { type: 'string', default: 'shop' },
  },
})
for (const name of ['url', 'screenshot', 'playwright']) {
  if (!args[name]) {
    console.error(`check-page: --${name} is required`)
    process.exit(2)
  }
}

const TOTAL_MS = 120_000 // the whole check

// What the shop example's page must show once every model is generated.
// `columns`: the header labels in order; `readonly`: labels whose input-row
// cell has no control; `absent`: texts that must not appear in the section
// (hidden labels and values); `cells`: [row, field name, text] of seeded
// rows; `choices`: the options that the mount hook loads, by input label.
const SHOP = {
  category: {
    // The embedded Base brings its CreatedAt, read-only; its ID and
    // UpdatedAt are hidden.
    columns: ['Added', 'Category', 'Slug', 'Description'],
    readonly: ['Added', 'Slug'],
    rows: 3,
    cells: [[0, 'Name', 'Coffee'], [2, 'Slug', 'brewing-gear']],
  },
  customer: {
    // gorm.Model's fields come first, where the model embeds it, and its
    // readonly reaches each of them.
    columns: ['ID', 'CreatedAt', 'UpdatedAt', 'DeletedAt', 'Customer', 'E-mail', 'Phone', 'Newsletter'],
    readonly: ['ID', 'CreatedAt', 'UpdatedAt', 'DeletedAt'],
    absent: ['Password hash'],
    rows: 3,
    cells: [[0, 'Name', 'Ada Lovelace'], [0, 'Newsletter', 'yes'], [2, 'Email', 'grace@example.com'], [2, 'ID', '3']],
  },
  order: {
    columns: ['Order no.', 'Customer', 'Items', 'Placed', 'Total', 'Paid', 'Comment'],
    readonly: ['Order no.', 'Placed', 'Total'],
    absent: ['Payment reference', 'pi_3Qx7Ak2eZvKYlo2C0xRsHnM4'],
    rows: 2,
    cells: [
      [0, 'Number', 'SO-1001'],
      [0, 'Customer', 'Ada Lovelace · ada@example.com'],
      [0, 'Items', 'Espresso beans 1 kg · 2Filter papers (100) · 1'],
      [0, 'PlacedAt', '2025-03-03 09:12'],
      [1, 'Comment', 'Leave at the door'],
    ],
    choices: {
      Customer: ['—', 'Ada Lovelace · ada@example.com', 'Alan Turing · alan@example.com', 'Grace Hopper · grace@example.com'],
      Items: ['Espresso beans 1 kg · 2', 'Filter papers (100) · 1', 'Sencha green tea · 3'],
    },
  },
  orderitem: {
    columns: ['Product', 'Item', 'Qty', 'Unit price'],
    readonly: ['Item', 'Unit price'],
    rows: 3,
    cells: [[0, 'Product', 'Espresso beans 1 kg · COF-ESP-1000'], [2, 'Quantity', '3']],
    choices: {
      Product: [
        '—',
        'Espresso beans 1 kg · COF-ESP-1000',
        'Sencha green tea · TEA-SEN-100',
        'Pour-over kettle · GEAR-KET-01',
        'Filter papers (100) · GEAR-FIL-100',
      ],
    },
  },
  product: {
    columns: ['Added', 'Product', 'SKU', 'Price', 'In stock', 'On sale', 'Category', 'Tags'],
    readonly: ['Added', 'SKU'],
    rows: 4,
    cells: [[0, 'Category', 'Coffee'], [0, 'Tags', 'arabicadark roast'], [3, 'Active', 'no']],
    choices: { Category: ['—', 'Coffee', 'Tea', 'Brewing gear'] },
  },
  scheme: {
    columns: ['Added', 'Scheme', 'Discount %', 'Products', 'Coupon codes', 'Starts', 'Ends'],
    readonly: ['Added'],
    rows: 2,
    cells: [[0, 'Products', 'Espresso beans 1 kg'], [1, 'Codes', 'TEA10LEAF10'], [1, 'Ends', '—']],
    choices: {
      Products: ['Espresso beans 1 kg', 'Sencha green tea', 'Pour-over kettle', 'Filter papers (100)'],
    },
  },
  update: {
    columns: ['Order', 'Status', 'Note', 'When'],
    readonly: ['When'],
    rows: 3,
    cells: [[1, 'Order', 'SO-1001'], [1, 'Status', 'shipped']],
    choices: { Order: ['—', 'SO-1001', 'SO-1002'] },
  },
}

async function checkModel(page, folder, want) {
  const section = page.locator(`section[data-model="${folder}"]`)
  if ((await section.count()) !== 1) return fail(`${folder}: no section on the page`)

  const headers = section.locator('thead th')
  await expectValue(`${folder} columns`, async () => (await texts(headers)).slice(0, -1), want.columns)
  await expectValue(`${folder} rows`, () => section.locator('tbody tr.record').count(), want.rows)
  await expectValue(`${folder} count`, async () => (await texts(headers)).at(-1), `${want.rows} records`)

  for (const [row, field, text] of want.cells ?? []) {
    const cell = section.locator('tbody tr.record').nth(row).locator(`td[data-field="${field}"]`)
    await expectValue(`${folder} row ${row} ${field}`, async () => ((await cell.count()) ? cell.textContent() : null), text)
  }

  const sectionText = await section.innerText()
  for (const text of want.absent ?? []) {
    if (sectionText.includes(text)) fail(`${folder}: hidden text "${text}" is shown`)
  }

  const draftCells = section.locator('tbody tr.draft td')
  for (const label of want.readonly ?? []) {
    const cell = draftCells.nth(want.columns.indexOf(label))
    const controls = await cell.locator('input, select, textarea').count()
    if (controls) fail(`${folder}: read-only "${label}" is editable`)
  }

  for (const [label, options] of Object.entries(want.choices ?? {})) {
    const select = section.locator(`tr.draft select[aria-label="${label}"]`)
    await expectValue(`${folder} choices of ${label}`, () => texts(select.locator('option')), options)
  }
}

// One record through the generated category service: create, edit, delete.
async function checkEditing(page) {
  const section = page.locator('section[data-model="category"]')
  const rows = section.locator('tbody tr.record')
  const names = () => texts(rows.locator('td[data-field="Name"]'))

  await section.locator('tr.draft input[aria-label="Category"]').fill('Cocoa')
  await section.locator('tr.draft input[aria-label="Description"]').fill('Nibs and powder.')
  await section.locator('tr.draft button', { hasText: 'Add' }).click()
  await expectValue('category after create', names, ['Coffee', 'Tea', 'Brewing gear', 'Cocoa'])
  await expectValue('category draft reset', () => section.locator('tr.draft input[aria-label="Category"]').inputValue(), '')

  await rows.nth(3).locator('button', { hasText: 'Edit' }).click()
  await rows.nth(3).locator('input[aria-label="Category"]').fill('Cocoa & chocolate')
  await rows.nth(3).locator('button', { hasText: 'Save' }).click()
  await expectValue('category after update', names, ['Coffee', 'Tea', 'Brewing gear', 'Cocoa & chocolate'])

  await rows.nth(3).locator('button', { hasText: 'Delete' }).click()
  await expectValue('category after delete', names, ['Coffee', 'Tea', 'Brewing gear'])
  await expectValue('category count after delete', async () => (await texts(section.locator('thead th'))).at(-1), '3 records')
}

// A related record picked from the values loaded on mount: the edit row
// starts at the order's own customer and items, and saving another
// customer shows it in the row.
async function checkRelatedEditing(page) {
  const row = page.locator('section[data-model="order"] tbody tr.record').nth(1)
  const customer = row.locator('select[aria-label="Customer"]')
  const chosen = (select) => select.evaluate((s) => [...s.selectedOptions].map((o) => o.textContent.trim()))

  await row.locator('button', { hasText: 'Edit' }).click()
  await expectValue('order edit starts at its customer', () => chosen(customer), ['Alan Turing · alan@example.com'])
  await expectValue('order edit starts at its items', () => chosen(row.locator('select[aria-label="Items"]')), ['Sencha green tea · 3'])
  await customer.selectOption({ label: 'Grace Hopper · grace@example.com' })
  await row.locator('button', { hasText: 'Save' }).click()
  await expectValue('order after picking a customer', () => row.locator('td[data-field="Customer"]').textContent(), 'Grace Hopper · grace@example.com')
}

async function checkPage(page) {
  if (args.expect === 'empty') {
    await expectValue('sections', () => page.locator('section.model').count(), 0)
    await expectValue('hint', async () => (await page.locator('p.empty').count()) === 1, true)
    return
  }
  await expectValue('sections', async () => (await page.locator('section.model').evaluateAll((s) => s.map((e) => e.dataset.model))), Object.keys(SHOP))
  for (const [folder, want] of Object.entries(SHOP)) await checkModel(page, folder, want)
  await screenshot(page) // before the editing round changes the rows
  await checkEditing(page)
  await checkRelatedEditing(page)
}

let shot = false
async function screenshot(page) {
  mkdirSync(dirname(args.screenshot), { recursive: true })
  await page.screenshot({ path: args.screenshot, fullPage: true })
  shot = true
}

await checkInChromium(
  { name: 'check-page', url: args.url, playwright: args.playwright, viewport: { width: 1400, height: 900 }, totalMs: TOTAL_MS },
  async (page) => {
    try {
      await checkPage(page)
    } finally {
      if (!shot) await screenshot(page).catch(() => {})
    }
  },
  `check-page: ${args.expect} page passed (${args.url}); screenshot ${args.screenshot}`,
)
