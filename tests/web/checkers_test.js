// The page checked by axe-core (pinned in web/package-lock.json) in headless
// Chromium, as a learner meets it: at the start, after the result, after
// error 106 and after a failed download, on a desktop and on a phone. Every
// rule axe runs by default must find nothing.
// Usage: node checkers_test.js BUILD_WEB_FOLDER
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');
const { after, before, describe, test } = require('node:test');

const { launchBrowser, readStatus } = require('./browser');
const { ASK_VERB, RESULT } = require('./dialogue_texts');
const { serveControlled } = require('./controlled_server');

const kFolder = path.join(path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web')), 'site');
const kAxe = fs.readFileSync(
  createRequire(path.join(__dirname, '..', '..', 'web', 'package.json')).resolve('axe-core/axe.min.js'),
  'utf8',
);
const kDeadlineMs = 30000;
const kSizes = [
  { name: 'desktop', viewport: { width: 1000, height: 700 } },
  {
    name: 'phone',
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  },
];

let chromium = null;
before(async () => {
  chromium = await launchBrowser();
});
after(async () => {
  await chromium.close();
});

async function waitFor(what, probe) {
  const deadline = Date.now() + kDeadlineMs;
  while (!(await probe())) {
    if (Date.now() > deadline) {
      assert.fail(`no ${what} before the deadline`);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

const terminalSays = (page, text) =>
  page.evaluate(
    (wanted) =>
      Array.from(document.querySelectorAll('.xterm-accessibility-tree > div'), (row) =>
        row.textContent.replace(/\u00a0/g, ' '),
      )
        .join('')
        .includes(wanted),
    text,
  );

async function type(page, text) {
  for (const character of text) {
    await page.keyboard.press(character === '\n' ? 'Enter' : character);
  }
}

// The states a learner sees; each leaves the page in it.
const kStates = [
  { name: 'at the start', reach: async () => {} },
  {
    name: 'after the result',
    reach: async (page) => {
      await type(page, 'olvas\n2\n3\n');
      await waitFor('the result', () => terminalSays(page, `${RESULT}olvasnak`));
      await page.keyboard.press('Enter');
      await waitFor('the status', async () => (await readStatus(page)) === '0');
    },
  },
  {
    name: 'after error 106',
    reach: async (page) => {
      await type(page, 'olvas\nx\n');
      await waitFor('the status', async () => (await readStatus(page)) === '106');
    },
  },
  { name: 'after a failed download', failing: /\.wasm$/ },
];

// axe's violations on the page, each as its rule and the elements it found.
async function violations(page) {
  await page.evaluate(kAxe);
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return found.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

describe('axe-core', () => {
  for (const size of kSizes) {
    for (const state of kStates) {
      test(`no violation ${state.name}, ${size.name}`, async () => {
        const server = await serveControlled(kFolder);
        const context = await chromium.browser.createBrowserContext();
        try {
          if (state.failing) {
            server.fail(state.failing, 404);
          }
          const page = await context.newPage();
          await page.setViewport(size.viewport);
          // The checker is injected as a script of its own, which the page's
          // policy refuses.
          await page.setBypassCSP(true);
          await page.goto(server.url);
          if (state.failing) {
            await waitFor('the message', () => page.$eval('#notice', (notice) => !notice.hidden));
          } else {
            await waitFor('the first question', () => terminalSays(page, ASK_VERB));
            await state.reach(page);
          }
          assert.deepStrictEqual(await violations(page), []);
        } finally {
          await context.close();
          await server.close();
        }
      });
    }
  }
});
