// The records the wide fixture's in-memory tables start with, under the
// names the bindings give each field (the stand-in generator's -seed), one
// export per model. Each record has a list of records, a map, times and
// pointers, so a save that edits another field must send them back as they
// were loaded; the second leaves out the omitempty fields.
import type * as $models from './models.ts'

export const Part: $models.Part[] = [
  { id: 1, code: 'BRG-6204', weight_g: 110 },
  { id: 2, code: 'SEAL-40', weight_g: 12 },
]

type Reading = `reading_${string}`
// Thirty readings, every third a text, as the models file alternates them.
function readings(machine: number) {
  const values: Record<string, number | string> = {}
  for (let n = 1; n <= 30; n++) {
    const value = machine * 1000 + n
    values[`reading_${String(n).padStart(2, '0')}`] = n % 3 === 0 ? `r${value}` : value
  }
  return values as Pick<$models.Machine, Extract<keyof $models.Machine, Reading>>
}

export const Machine: $models.Machine[] = [
  {
    id: 1, created_at: '2024-05-02T07:30:00Z', updated_at: '2025-02-11T16:45:12.5Z',
    preferred_username: 'press-1', name: 'Hydraulic press', thumb: '/img/press.jpg',
    serial_no: 'HP-0001', vendor: 'Acme', Model: 'HP 400', active: true, rank: 2, note: 'Oil weekly',
    started_at: '2025-03-01T06:00:00+01:00', stopped_at: null, scores: [7, 9], labels: ['hall A', 'heavy'],
    parts: [Part[0]!, Part[1]!], settings: { pressure: '400 bar', mode: 'auto' }, ...readings(1),
  },
  {
    id: 2, created_at: '2024-06-10T09:00:00Z', updated_at: '2024-06-10T09:00:00Z',
    preferred_username: 'lathe-2', name: 'Lathe', thumb: '/img/lathe.jpg',
    serial_no: 'LT-0002', Model: 'LT 2', active: false, rank: null,
    started_at: '2025-01-15T08:00:00+01:00', stopped_at: '2025-01-20T17:30:00+01:00', scores: [], labels: [],
    parts: [Part[0]!], settings: {}, ...readings(2),
  },
  {
    id: 3, created_at: '2024-07-01T12:00:00Z', updated_at: '2024-12-24T08:15:00Z',
    preferred_username: 'drill-3', name: 'Drill', thumb: '/img/drill.jpg',
    serial_no: 'DR-0003', vendor: 'Bosch', Model: 'DR 9', active: true, rank: 5, note: null,
    started_at: '2025-02-01T07:00:00Z', stopped_at: null, scores: [3], labels: ['hall B'],
    parts: [], settings: { speed: '1200 rpm' }, ...readings(3),
  },
]
