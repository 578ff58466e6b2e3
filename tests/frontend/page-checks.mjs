// What the page checks (check-page.mjs, check-render.mjs) share: the list of
// failed checks, polling a page until it shows what it must, and a headless
// Chromium in a profile of its own that is closed and removed whatever
// becomes of the check, its time limit included.
import { mkdtempSync, rmSync } from 'node:fs'
import { createRequire } from 'node:module'
import { tmpdir } from 'node:os'
import { join } from 'node:path'

export const WAIT_MS = 15_000 // any single thing the page must show

export const failures = []
export const fail = (message) => failures.push(message)
export const same = (a, b) => JSON.stringify(a) === JSON.stringify(b)

/** Polls `read` until `ok` holds for its result or the wait runs out; gives
 * the last result either way. */
export async function settle(read, ok) {
  const end = Date.now() + WAIT_MS
  for (;;) {
    const value = await read()
    if (ok(value) || Date.now() > end) return value
    await new Promise((resolve) => setTimeout(resolve, 100))
  }
}

/** Fails the check `what` unless `read` gives `expected` within the wait;
 * tells whether it did. */
export async function expectValue(what, read, expected) {
  const value = await settle(read, (v) => same(v, expected))
  if (!same(value, expected)) fail(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(value)}`)
  return same(value, expected)
}

export const texts = (locator) => locator.evaluateAll((nodes) => nodes.map((node) => node.textContent.trim()))

/** Opens `url` in Chromium (playwright-core from the folder `playwright`),
 * runs `check(page)`, and ends the process: status 0 with `passed` on
 * stdout when no check failed, else 1 with every failure on stderr. Page
 * errors and console errors are failures; `totalMs` bounds the whole run. */
export async function checkInChromium({ name, url, playwright, viewport, totalMs }, check, passed) {
  const { chromium } = createRequire(join(playwright, 'package.json'))('playwright-core')
  const profile = mkdtempSync(join(tmpdir(), 'vuegen-chromium-'))
  let context
  const report = (status) => {
    for (const message of failures) console.error(`FAIL ${message}`)
    if (status === 0) console.log(passed)
    process.exit(status)
  }
  const watchdog = setTimeout(async () => {
    fail(`${name}: gave up after ${totalMs / 1000} s`)
    await context?.close().catch(() => {})
    rmSync(profile, { recursive: true, force: true })
    report(1)
  }, totalMs)

  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      chromiumSandbox: process.getuid?.() !== 0, // Chromium's sandbox refuses to run as root
      args: [
        '--headless',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
      viewport,
      timeout: 30_000,
    })
    const page = context.pages()[0] ?? (await context.newPage())
    page.setDefaultTimeout(WAIT_MS)
    page.on('pageerror', (error) => fail(`page error: ${error.message}`))
    page.on('console', (message) => {
      if (message.type() === 'error') fail(`console error: ${message.text()} (${message.location().url})`)
    })
    await page.goto(url, { waitUntil: 'load', timeout: 30_000 })
    await check(page)
  } catch (error) {
    fail(`${name}: ${error.message}`)
  } finally {
    await context?.close().catch(() => {})
    rmSync(profile, { recursive: true, force: true })
    clearTimeout(watchdog)
  }
  report(failures.length ? 1 : 0)
}
