// The page as learners use it, the same cases in every browser engine: the
// dialogue with Hungarian letters typed as keys, extra Enters that keep the
// result, Tab to "Újraindítás" and a new run, error 106, a failed download
// and its retry, the first run heard by screen readers whichever of the
// program and the terminal is there first, and a reload without a network.
// Usage: node learners_test.js ENGINE BUILD_WEB_FOLDER (chromium, firefox,
// webkit; see engines.js)
'use strict';

const assert = require('assert');
const path = require('path');
const { after, before, describe, test } = require('node:test');

const { ASK_VERB, ASK_NUMBER, ASK_PERSON, RESULT, REPORT_106, endLine, wrapped } = require('./dialogue_texts');
const { serveControlled } = require('./controlled_server');
const { openEngine } = require('./engines');

const kEngine = process.argv[2];
const kFolder = path.join(path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'build-web')), 'site');
const kDeadlineMs = Number(process.env.RAGOZO_WEB_DEADLINE_MS || 30000);
const kDesktop = { width: 1000, height: 700 };

let engine = null;
before(async () => {
  engine = await openEngine(kEngine);
});
after(async () => {
  await engine.close();
});

async function waitFor(what, probe, done) {
  const deadline = Date.now() + kDeadlineMs;
  let seen;
  for (;;) {
    seen = await probe().catch((error) => `(${error.message})`);
    if (done(seen)) {
      return seen;
    }
    if (Date.now() > deadline) {
      assert.fail(`${kEngine}: no such ${what} before the deadline; last seen: ${JSON.stringify(seen)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// What the page shows a learner: the terminal's rows as assistive technology
// reads them, what screen readers were told, the exit status, the message.
function look(page) {
  return page.evaluate(() => {
    const text = (selector) => document.querySelector(selector)?.textContent ?? '';
    const notice = document.getElementById('notice');
    return {
      rows: Array.from(document.querySelectorAll('.xterm-accessibility-tree > div'), (row) =>
        row.textContent.replace(/[\s\u00a0]+$/u, ''),
      ),
      columns: Number(document.getElementById('terminal')?.dataset.columns || 0),
      heard: text('.xterm .live-region'),
      status: document.getElementById('status')?.dataset.status ?? null,
      statusText: text('#status'),
      notice: notice && !notice.hidden ? notice.textContent.replace(/\s+/g, ' ').trim() : '',
      focused: document.activeElement ? document.activeElement.id || document.activeElement.className : '',
    };
  });
}

// The rows are `texts`, each wrapped at the terminal's width, and blank below.
function showing(texts) {
  return (seen) => {
    if (!seen || !Array.isArray(seen.rows) || !(seen.columns > 0)) {
      return false;
    }
    const wanted = texts.flatMap((t) => wrapped(t, seen.columns));
    return seen.rows.length >= wanted.length && seen.rows.every((row, i) => row === (wanted[i] ?? ''));
  };
}

const waitForRows = (page, texts) => waitFor('rows', () => look(page), showing(texts));
// The first question, with the keyboard at the terminal: a learner types then.
const waitForQuestion = (page) =>
  waitFor('the first question, the terminal taking keys', () => look(page), (seen) =>
    showing([ASK_VERB])(seen) && seen.focused.includes('xterm-helper-textarea'));
const waitForStatus = (page, status) =>
  waitFor(`exit status ${status}`, () => look(page), (seen) => seen && seen.status === String(status));

async function type(page, text) {
  for (const character of text) {
    await page.key(character);
  }
}

// A case with a server of its own (a new origin: no service worker from an
// earlier case) and a page of the engine.
// The page's errors, but those of `expectedErrors` (a failed download's own
// report), fail the case.
async function withPage(run, viewport = kDesktop, expectedErrors = []) {
  const server = await serveControlled(kFolder);
  const page = await engine.newPage(viewport);
  try {
    await run(page, server);
    const errors = (await page.takeErrors()).filter((error) => !expectedErrors.some((e) => e.test(error)));
    assert.deepStrictEqual(errors, [], `${kEngine}: errors on the page`);
  } finally {
    await page.close().catch(() => {});
    await server.close();
  }
}

const kFinished = ['áll', ASK_NUMBER, '2', ASK_PERSON, '3', `${RESULT}állnak`];

describe(`learners in ${kEngine}`, () => {
  test('the dialogue with Hungarian letters as keys; extra Enters keep the result; Tab, Enter: a new run', () =>
    withPage(async (page, server) => {
      await page.goto(server.url);
      await waitForQuestion(page);
      await type(page, 'áll\n2\n3\n');
      await waitForRows(page, [ASK_VERB, ...kFinished]);
      await page.press('Enter');
      await waitForStatus(page, 0);
      await page.press('Enter');
      await page.press('Enter');
      const ended = await waitForRows(page, [ASK_VERB, ...kFinished]);
      assert.strictEqual(ended.status, '0');
      assert.strictEqual(ended.statusText, endLine(0));
      await page.press('Tab');
      await waitFor('the button focused', () => look(page), (seen) => seen.focused === 'again');
      await page.press('Enter');
      // The earlier run has gone up into the scroll-back.
      await waitFor('a new run', () => look(page), (seen) => seen.status === null && showing([ASK_VERB])(seen));
    }));

  test('error 106: the report stays, the status says it in words', () =>
    withPage(async (page, server) => {
      await page.goto(server.url);
      await waitForQuestion(page);
      await type(page, 'olvas\nx\n');
      await waitForStatus(page, 106);
      await type(page, '\n2\n');
      const report = showing([ASK_VERB, 'olvas', ASK_NUMBER, 'x', ...REPORT_106]);
      const seen = await waitFor('the report', () => look(page), report);
      assert.strictEqual(seen.status, '106');
      assert.strictEqual(seen.statusText, endLine(106));
    }));

  test('a failed download of the program: a message, and a retry that runs it', () =>
    withPage(async (page, server) => {
      const heal = server.fail(/\.wasm$/, 404);
      await page.goto(server.url);
      const seen = await waitFor('a message', () => look(page), (s) => s && s.notice !== '');
      assert.ok(seen.notice.startsWith('Nem sikerült') && seen.notice.includes('404'), seen.notice);
      heal();
      await page.evaluate(() => document.getElementById('retry').click());
      await waitForQuestion(page);
      assert.strictEqual((await look(page)).notice, '');
      await type(page, 'áll\n2\n3\n');
      await waitForRows(page, [ASK_VERB, ...kFinished]);
    }, kDesktop, [/^console: Failed to load resource: .* 404 /]));

  // Which of the two is there first when the page starts: the program, whose
  // first question is then written before the terminal opens, or the terminal.
  const kStarts = [
    {
      name: 'the program before the terminal',
      held: /^\/xterm\./,
      ready: (page) => page.evaluate(() => performance.getEntriesByName('ragozo-run').length > 0),
    },
    {
      name: 'the terminal before the program',
      held: /\.wasm$/,
      ready: (page) => page.evaluate(() => document.querySelector('#terminal .xterm') !== null),
    },
  ];
  for (const start of kStarts) {
    test(`the first run is heard: its question, its result, its status (${start.name})`, () =>
      withPage(async (page, server) => {
        const release = server.hold(start.held);
        await page.goto(server.url);
        await waitFor('the first to be there', () => start.ready(page), (ready) => ready === true);
        release();
        await waitFor('the first question heard', () => look(page), (seen) =>
          typeof seen.heard === 'string' && seen.heard.includes(ASK_VERB));
        await waitForQuestion(page);
        await type(page, 'olvas\n');
        await waitFor('the next question heard', () => look(page), (seen) => seen.heard.includes(ASK_NUMBER));
        await type(page, '2\n3\n');
        await waitFor('the result heard', () => look(page), (seen) => seen.heard.includes(`${RESULT}olvasnak`));
        await page.press('Enter');
        const ended = await waitForStatus(page, 0);
        assert.strictEqual(ended.statusText, endLine(0));
      }));
  }

  test('after a visit the page loads and runs without a network', () =>
    withPage(async (page, server) => {
      await page.goto(server.url);
      await waitForQuestion(page);
      await waitFor('the files kept for offline use', () =>
        page.evaluate(async () => {
          if (!navigator.serviceWorker.controller) {
            return 0;
          }
          const [name] = await caches.keys();
          return name ? (await (await caches.open(name)).keys()).length : 0;
        }), (count) => count >= 8);
      // Typed before the reload: the reloaded page is told from this one.
      await type(page, 'áll');
      await waitForRows(page, [ASK_VERB, 'áll']);
      if (engine.canGoOffline) {
        await page.setOffline(true);
      }
      await server.stop();
      await page.reload();
      await waitForQuestion(page);
      await type(page, 'áll\n2\n3\n');
      await waitForRows(page, [ASK_VERB, ...kFinished]);
      if (engine.canGoOffline) {
        await page.setOffline(false);
      }
      await server.start();
    }));
});
