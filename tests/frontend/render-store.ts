
// Appended to a copy of the bindings' store.ts by render-page.sh, whose
// memoryTable it wraps: the seed records get distinct sample values (every
// primitive property but the id its own value, of its own type and form);
// the records each GetAll gave last and every record that reaches Create
// and Update are kept in globalThis.__vuegenRender for check-render.mjs to
// read. The page's query `?empty=Model` starts that model's table empty.
interface RenderLog {
  loaded: Record<string, unknown[]>
  calls: { model: string; method: 'Create' | 'Update'; item: unknown }[]
}
const renderLog: RenderLog = ((globalThis as unknown as { __vuegenRender?: RenderLog }).__vuegenRender ??= {
  loaded: {},
  calls: [],
})
function renderSample(record: unknown, id: string, row: number): unknown {
  const sample: Record<string, unknown> = { ...(record as Record<string, unknown>) }
  Object.keys(sample).forEach((name, at) => {
    const value = sample[name]
    if (name === id) return
    const n = row * 100 + at + 1
    if (typeof value === 'number') sample[name] = n * 10 + 0.5 * (at % 2)
    else if (typeof value === 'string') {
      const time = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(.*)$/.exec(value)
      const day = new Date(Date.UTC(2030, 0, 1, 0, 0) + n * 86_400_000 + (n % 24) * 3_600_000 + (n % 60) * 60_000)
      sample[name] = time ? `${day.toISOString().slice(0, 16)}${time[1]}` : `${name} ${row + 1}`
    }
  })
  return sample
}

export const memoryTable: typeof renderOriginalTable = (model, id, seed, make) => {
  const empty = new URLSearchParams(globalThis.location?.search).get('empty') === model
  const samples = (empty ? [] : seed.map((record, row) => renderSample(record, id, row))) as typeof seed
  const table = renderOriginalTable(model, id, samples, make)
  const logged = (method: 'Create' | 'Update', item: unknown) =>
    renderLog.calls.push({ model, method, item: JSON.parse(JSON.stringify(item)) })
  return {
    ...table,
    all: () => {
      const records = table.all()
      records.then((list) => (renderLog.loaded[model] = JSON.parse(JSON.stringify(list))))
      return records
    },
    create: (item) => {
      logged('Create', item)
      return table.create(item)
    },
    update: (item) => {
      logged('Update', item)
      return table.update(item)
    },
  }
}
