// The web page in headless Chromium as learners use it: the result kept
// after the end, every way of typing, screen readers, forced colours, zoom and
// phones. Usage: node page_use_test.js BUILD_WEB_FOLDER
'use strict';

const { deepStrictEqual, ok, strictEqual } = require('assert');
const path = require('path');
const { describe, test } = require('node:test');

const { ASK_VERB, ASK_NUMBER, ASK_PERSON, RESULT, REPORT_106, endLine } = require('./dialogue_texts');
const { kVersion, servedSite } = require('./page_fixture');
const kDesktop = { width: 1000, height: 700 };
const kFinished = [ASK_VERB, 'olvas', ASK_NUMBER, '2', ASK_PERSON, '3', `${RESULT}olvasnak`];

const site = servedSite();

function openPage(viewport = kDesktop, prepare = undefined) {
  return site.openPage(viewport, prepare);
}

function activeElement(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    return element.id || element.className;
  });
}

// The live regions' texts: what a screen reader is told.
function announcements(page) {
  return page.evaluate(() => ({
    terminal: document.querySelector('.xterm .live-region')?.textContent ?? '',
    status: document.querySelector('[role="status"]')?.textContent ?? '',
  }));
}

describe('the end of a run', () => {
  test('keys after the end keep the result; the button restarts, the old run stays above', async () => {
    const s = await openPage();
    await s.type('olvas\n2\n3\n');
    await s.waitForRows(kFinished);
    await s.press('Enter');
    await s.waitForStatus(0);
    // A second Enter, Space, a held Enter: nothing happens, focus stays.
    await s.press('Enter');
    await s.press('Space');
    await s.page.keyboard.down('Enter');
    await s.page.keyboard.down('Enter', { autoRepeat: true });
    await s.page.keyboard.up('Enter');
    await new Promise((resolve) => setTimeout(resolve, 300));
    await s.waitForRows(kFinished);
    await s.waitForStatus(0);
    ok(String(await activeElement(s.page)).includes('xterm-helper-textarea'), 'focus moved');

    // Tab to the button, Enter: a new run below the old one.
    await s.press('Tab');
    strictEqual(await activeElement(s.page), 'again');
    await s.press('Enter');
    await s.waitForRows([ASK_VERB]);
    await s.assertRunning();
    // Scrolled up, the terminal shows the first run again, above the new one.
    const rows = await s.rowsAtTop();
    deepStrictEqual(rows.slice(0, kFinished.length + 2), [...kFinished, '', ASK_VERB]);
    await s.close();
  });

  test('an error report stays after further keys', async () => {
    const s = await openPage();
    await s.type('olvas\nx\n');
    await s.waitForStatus(106);
    await s.type('\n\n2\n');
    await s.waitForRows([ASK_VERB, 'olvas', ASK_NUMBER, 'x', ...REPORT_106]);
    await s.waitForStatus(106);
    await s.close();
  });
});

describe('every way of typing', () => {
  test('text inserted without a key press reaches the program, accents composed', async () => {
    const s = await openPage();
    await s.insertText('olvas');
    await s.press('Enter');
    await s.insertText('2');
    await s.press('Enter');
    await s.insertText('3');
    await s.press('Enter');
    await s.waitForRows(kFinished);
    await s.insertText('x');
    await s.waitForStatus(0);
    await s.close();
  });

  test('inserted text, keys and compositions in any order are each sent once', async () => {
    const s = await openPage();
    await s.type('h');
    await s.insertText('ú');
    await s.compose('´', 'á');
    await s.type('z');
    await s.insertText('z\u0301');
    await s.type('\u00e9');
    await s.insertText('fu\u030bz😀');
    await s.type('\n1\n1\n');
    await s.waitForRows([ASK_VERB, 'húázźéfűz', ASK_NUMBER, '1', ASK_PERSON, '1', `${RESULT}húázźéfűzok`]);
    await s.close();
  });

  test('Ctrl+V and Shift+Insert paste; Ctrl+C copies a selection, else it is a key', async () => {
    const origin = site.server.url.replace(/\/$/, '');
    await site.chromium.browser
      .defaultBrowserContext()
      .overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const s = await openPage();
    // Whether the page left each key to the browser.
    await s.page.evaluate(() => {
      window.keysLeft = [];
      window.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.shiftKey) {
          window.keysLeft.push(`${event.key}:${!event.defaultPrevented}`);
        }
      });
    });
    await s.page.evaluate(() => navigator.clipboard.writeText('olv'));
    await s.page.keyboard.down('Control');
    await s.page.keyboard.press('KeyV', { commands: ['Paste'] });
    await s.page.keyboard.up('Control');
    await s.page.evaluate(() => navigator.clipboard.writeText('as'));
    await s.page.keyboard.down('Shift');
    await s.page.keyboard.press('Insert', { commands: ['Paste'] });
    await s.page.keyboard.up('Shift');
    await s.type('\n2\n3\n');
    await s.waitForRows(kFinished);
    deepStrictEqual(
      (await s.page.evaluate(() => window.keysLeft)).filter((k) => /^(v|Insert):/.test(k)),
      ['v:true', 'Insert:true'],
    );

    // A selection of the result, copied: the program still waits for its key.
    const box = await s.page.$eval('.xterm-screen', (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.x, y: r.y };
    });
    const rowHeight = await s.page.$eval('.xterm-rows > div', (row) => row.getBoundingClientRect().height);
    const y = box.y + rowHeight * 6.5;
    await s.page.mouse.move(box.x + 2, y);
    await s.page.mouse.down();
    await s.page.mouse.move(box.x + 300, y, { steps: 5 });
    await s.page.mouse.up();
    await s.page.keyboard.down('Control');
    await s.page.keyboard.press('KeyC', { commands: ['Copy'] });
    await s.page.keyboard.up('Control');
    const copied = await s.page.evaluate(() => navigator.clipboard.readText());
    ok(copied.startsWith('A kért'), `copied: ${JSON.stringify(copied)}`);
    await s.assertRunning();
    // Without a selection Ctrl+C is the key that ends the wait.
    await s.page.mouse.click(box.x + 400, box.y + rowHeight * 12);
    await s.page.keyboard.down('Control');
    await s.press('KeyC');
    await s.page.keyboard.up('Control');
    await s.waitForStatus(0);
    await s.close();
  });
});

// Run in the page before its scripts: keeps every text that a live region
// of the page takes, as window.heard, which screen readers are told (the
// terminal's region, which it makes anew for each run, and the status).
function recordAnnouncements() {
  window.heard = [];
  const last = new WeakMap();
  new MutationObserver(() => {
    for (const region of document.querySelectorAll('[aria-live], [role="status"], [role="alert"]')) {
      const text = region.textContent;
      if (!region.closest('[hidden]') && text.trim() !== '' && last.get(region) !== text) {
        window.heard.push(text);
      }
      last.set(region, text);
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

// Holds back the download of the files matching `file` until `ready(page)`
// holds, so that the other of the program and the terminal is there first.
async function holdDownload(page, file, ready) {
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', async (request) => {
    if (file.test(request.url())) {
      while (!page.isClosed() && !(await ready(page).catch(() => false))) {
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    }
    await request.continue().catch(() => {});
  });
}

// Which of the two is there first when the page starts: the program, whose
// first question is then written before the terminal opens, or the terminal.
const kStarts = [
  {
    name: 'the program before the terminal',
    held: /xterm\.[0-9a-f]+\.js$/,
    // The page marks the start of each run.
    ready: (page) => page.evaluate(() => performance.getEntriesByName('ragozo-run').length > 0),
  },
  {
    name: 'the terminal before the program',
    held: /ragozo\.[0-9a-f]+\.wasm$/,
    ready: (page) => page.evaluate(() => document.querySelector('#terminal .xterm') !== null),
  },
];

// Two runs, each heard whole: its questions, its result and its status.
const kHeardRuns = [
  { input: 'olvas\n2\n3\n', rows: kFinished },
  {
    input: 'olvas\n1\n1\n',
    rows: [ASK_VERB, 'olvas', ASK_NUMBER, '1', ASK_PERSON, '1', `${RESULT}olvasok`],
  },
];

// The texts heard since the last call.
function takeHeard(page) {
  return page.evaluate(() => window.heard.splice(0));
}

describe('screen readers', () => {
  for (const start of kStarts) {
    test(`every question, the result and the status are heard in every run: ${start.name}`, async () => {
      const s = await openPage(kDesktop, async (page) => {
        await page.evaluateOnNewDocument(recordAnnouncements);
        await holdDownload(page, start.held, start.ready);
      });
      for (const [i, run] of kHeardRuns.entries()) {
        if (i > 0) {
          await takeHeard(s.page);
          await s.press('Tab');
          await s.press('Enter');
          await s.waitForRows([ASK_VERB]);
        }
        await s.type(run.input);
        await s.waitForRows(run.rows);
        await s.press('x');
        await s.waitForStatus(0);
        const wanted = [ASK_VERB, ASK_NUMBER, ASK_PERSON, run.rows.at(-1), endLine(0)];
        const heard = [];
        await s.waitFor(
          `run ${i + 1} heard`,
          async () => {
            heard.push(...(await takeHeard(s.page)));
            return heard;
          },
          (texts) => wanted.every((text) => texts.some((h) => h.includes(text))),
        );
      }
      await s.close();
    });
  }

  test('the input is labelled, the status announced, each run heard afresh', async () => {
    const s = await openPage();
    const label = await s.page.$eval('.xterm-helper-textarea', (input) => input.getAttribute('aria-label'));
    strictEqual(label, 'A program bemenete');
    await s.type('olvas\nx\n');
    await s.waitForStatus(106);
    const ended = await announcements(s.page);
    ok(ended.status.includes('106') && ended.status.includes('nem egész szám'), ended.status);
    await s.page.click('#again');
    await s.waitForRows([ASK_VERB]);
    await s.waitFor('the new run announced', () => announcements(s.page), (heard) =>
      heard.terminal.includes(ASK_VERB),
    );
    const heard = await announcements(s.page);
    ok(!heard.terminal.includes('Runtime error') && !heard.terminal.includes('olvas'), heard.terminal);
    strictEqual(heard.status, '');
    await s.close();
  });
});

describe('forced colours', () => {
  test('the rows kept for screen readers stay invisible', async () => {
    const s = await openPage(kDesktop, async (page, session) => {
      await session.cdp.send('Emulation.setEmulatedMedia', {
        features: [{ name: 'forced-colors', value: 'active' }],
      });
    });
    await s.type('olvas\n2\n3\n');
    await s.waitForRows(kFinished);
    const colours = await s.page.$$eval('.xterm-accessibility-tree > div', (rows) =>
      rows.map((row) => getComputedStyle(row).color),
    );
    ok(colours.length > 0 && colours.every((c) => c === 'rgba(0, 0, 0, 0)'), colours.join());
    if (process.env.RAGOZO_WEB_SCREENSHOTS) {
      await s.page.screenshot({ path: path.join(process.env.RAGOZO_WEB_SCREENSHOTS, 'forced.png') });
    }
    await s.close();
  });

  test('the cursor and the focus show, in system colours', async () => {
    const s = await openPage(kDesktop, async (page, session) => {
      await session.cdp.send('Emulation.setEmulatedMedia', {
        features: [{ name: 'forced-colors', value: 'active' }],
      });
    });
    await s.type('olv');
    await s.waitForRows([ASK_VERB, 'olv']);
    // The colours as the page draws them, beside the system's own.
    const look = () =>
      s.page.evaluate(() => {
        const probe = document.createElement('div');
        document.body.append(probe);
        const system = (colour) => {
          probe.style.color = colour;
          return getComputedStyle(probe).color;
        };
        const frame = getComputedStyle(document.getElementById('frame'));
        const cursor = document.querySelector('#terminal .xterm-rows .xterm-cursor');
        const seen = {
          highlight: system('Highlight'),
          canvas: system('Canvas'),
          cursor: cursor ? getComputedStyle(cursor).backgroundColor : 'none',
          frame: `${frame.borderTopColor} ${frame.outlineStyle} ${frame.outlineColor}`,
        };
        probe.remove();
        return seen;
      });
    const focused = await look();
    strictEqual(focused.cursor, focused.highlight, JSON.stringify(focused));
    ok(focused.highlight !== focused.canvas, JSON.stringify(focused));
    await s.page.evaluate(() => document.activeElement.blur());
    const elsewhere = await look();
    ok(focused.frame !== elsewhere.frame, `the frame looks alike with and without the keyboard: ${focused.frame}`);
    ok(focused.frame.includes(focused.highlight), focused.frame);
    await s.close();
  });
});

// Zoom and phones: the result and the status in view at the end, buttons
// large enough to touch, no zoom into the terminal's input.
const kDevices = [
  { name: 'desktop', viewport: kDesktop },
  { name: '200 % zoom', viewport: { width: 500, height: 350, deviceScaleFactor: 2 } },
  {
    name: 'phone portrait',
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  },
  {
    name: 'phone landscape',
    viewport: {
      width: 844,
      height: 390,
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
      isLandscape: true,
    },
  },
];

// The rows holding `texts` and the status: whether each is inside the window.
function inView(page, texts) {
  return page.evaluate((wanted) => {
    const within = (element) => {
      const r = element.getBoundingClientRect();
      return r.height > 0 && r.top >= 0 && r.bottom <= window.innerHeight;
    };
    const rows = [...document.querySelectorAll('.xterm-rows > div')];
    const seen = {};
    for (const text of wanted) {
      const row = rows.find((r) => r.textContent.replace(/\u00a0/g, ' ').includes(text));
      seen[text] = Boolean(row) && within(row);
    }
    seen.status = within(document.getElementById('status'));
    return seen;
  }, texts);
}

describe('zoom and phones', () => {
  for (const device of kDevices) {
    test(`${device.name}: result and status in view at the end`, async () => {
      for (const run of [
        { input: 'olvas\n2\n3\nx', status: 0, seen: [`${RESULT}olvasnak`] },
        { input: 'olvas\n32768\n', status: 201, seen: ['Runtime error 201'] },
      ]) {
        const s = await openPage(device.viewport);
        await s.type(run.input);
        await s.waitForStatus(run.status);
        await new Promise((resolve) => setTimeout(resolve, 200));
        const seen = await inView(s.page, run.seen);
        ok(Object.values(seen).every(Boolean), `${device.name}: ${JSON.stringify(seen)}`);
        if (process.env.RAGOZO_WEB_SCREENSHOTS) {
          const file = `${device.name.replace(/\W+/g, '-')}-${run.status}.png`;
          await s.page.screenshot({ path: path.join(process.env.RAGOZO_WEB_SCREENSHOTS, file) });
        }
        if (device.viewport.isMobile) {
          const sizes = await s.page.$$eval('button:not([hidden]), summary', (targets) =>
            targets.map((t) => [t.getBoundingClientRect().width, t.getBoundingClientRect().height]),
          );
          ok(sizes.every(([w, h]) => w >= 44 && h >= 44), JSON.stringify(sizes));
          const fontSize = await s.page.$eval('.xterm-helper-textarea', (input) =>
            parseFloat(getComputedStyle(input).fontSize),
          );
          ok(fontSize >= 16, `input font ${fontSize}px`);
        }
        await s.close();
      }
    });
  }

  test('a click anywhere on the terminal area gives it the keyboard', async () => {
    const s = await openPage();
    await s.page.focus('#codes summary');
    const frame = await s.page.$eval('#frame', (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.right - 3, y: r.bottom - 3 };
    });
    await s.page.mouse.click(frame.x, frame.y);
    ok(String(await activeElement(s.page)).includes('xterm-helper-textarea'));
    await s.type('olvas\n');
    await s.waitForRows([ASK_VERB, 'olvas', ASK_NUMBER]);
    await s.close();
  });
});

describe('what the page tells the learner', () => {
  test('a Hungarian title, instructions, exit statuses in words and the version', async () => {
    const s = await openPage();
    const page = await s.page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      text: document.body.innerText,
      codes: document.getElementById('codes').textContent,
      version: document.getElementById('version').textContent,
    }));
    strictEqual(page.lang, 'hu');
    ok(page.title.includes('igeragozás'), page.title);
    ok(page.text.includes('mélyhangrendű igét'), 'instructions');
    ok(/106\s*a válasz nem egész szám/.test(page.codes), page.codes);
    ok(/201\s*a szám a megengedett tartományon kívül esik/.test(page.codes), page.codes);
    strictEqual(page.version, `ragozo ${kVersion}`);
    await s.close();
  });
});
