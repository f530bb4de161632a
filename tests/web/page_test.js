// The web page in headless Chromium: the program's dialogue in the page's
// terminal as a user meets it. Usage: node page_test.js BUILD_WEB_FOLDER
'use strict';

const { deepStrictEqual, ok, strictEqual } = require('assert');
const { describe, test } = require('node:test');

const { readRows } = require('./browser');
const { servedSite } = require('./page_fixture');
const kWide = { width: 1000, height: 700 };
const kNarrow = { width: 320, height: 700 };

const {
  ASK_VERB,
  ASK_NUMBER,
  ASK_PERSON,
  RESULT,
  REPORT_106,
  REPORT_201,
  endLine,
  wrapped,
} = require('./dialogue_texts');

const site = servedSite();

function openPage(viewport = kWide) {
  return site.openPage(viewport);
}

// 254 characters fit on an answer line; the pattern shows which were kept.
const kLong = 'abcdefghijklm'.repeat(20);
const kKept = kLong.slice(0, 254);

// Each case types its answers with `input` and expects the screen `rows`
// (or the rows for a number of columns) before the final key; `status` is the
// exit status after `endKey` (0) or right away (an error stop, which waits
// for no key), which the page then states in words.
const kDialogues = [
  {
    name: 'the whole dialogue, ended by an arrow key',
    input: async (s) => s.type('olvas\n2\n3\n'),
    rows: [ASK_VERB, 'olvas', ASK_NUMBER, '2', ASK_PERSON, '3', `${RESULT}olvasnak`],
    endKey: 'ArrowUp',
    status: 0,
  },
  {
    name: 'Hungarian letters from the keyboard and composed with a dead key',
    input: async (s) => {
      await s.type('h');
      await s.compose('´', 'ú');
      await s.type('zás\n2\n2\n');
    },
    rows: [ASK_VERB, 'húzás', ASK_NUMBER, '2', ASK_PERSON, '2', `${RESULT}húzástok`],
    endKey: 'x',
    status: 0,
  },
  {
    name: 'arrows, function keys and Home change nothing in an answer',
    input: async (s) => {
      await s.type('ol');
      for (const key of ['ArrowLeft', 'ArrowUp', 'Home', 'F1', 'F5', 'Delete', 'Escape']) {
        await s.press(key);
      }
      await s.type('vas\n1\n');
      await s.press('ArrowRight');
      await s.type('1\n');
    },
    rows: [ASK_VERB, 'olvas', ASK_NUMBER, '1', ASK_PERSON, '1', `${RESULT}olvasok`],
    endKey: 'F2',
    status: 0,
  },
  {
    name: 'a Tab is a character of the answer, shown to the next tab stop',
    input: async (s) => {
      await s.type('ol');
      await s.press('Tab');
      await s.type('vas\n2\n1\n');
    },
    rows: [ASK_VERB, 'ol      vas', ASK_NUMBER, '2', ASK_PERSON, '1', `${RESULT}ol      vasunk`],
    endKey: 'Enter',
    status: 0,
  },
  {
    name: 'the answer line holds 254 characters',
    input: async (s) => s.type(`${kLong}\n2\n3\n`),
    rows: (columns) => [
      ASK_VERB,
      ...wrapped(kKept, columns),
      ASK_NUMBER,
      '2',
      ASK_PERSON,
      '3',
      // The word form holds 255 characters: the suffix is cut.
      ...wrapped(`${RESULT}${kKept}n`, columns),
    ],
    endKey: 'Backspace',
    status: 0,
  },
  {
    name: 'an error stop: a number answer that is no number',
    input: async (s) => s.type('olvas\nx\n'),
    rows: [ASK_VERB, 'olvas', ASK_NUMBER, 'x', ...REPORT_106],
    status: 106,
  },
  {
    name: 'Ctrl+D on an empty answer ends the input, as on a terminal',
    input: async (s) => {
      await s.type('olvas\n');
      await s.page.keyboard.down('Control');
      await s.press('d');
      await s.page.keyboard.up('Control');
    },
    rows: [ASK_VERB, 'olvas', ASK_NUMBER, ...REPORT_106],
    status: 106,
  },
  {
    name: 'an error stop: a number out of range',
    input: async (s) => s.type('olvas\n32768\n'),
    rows: [ASK_VERB, 'olvas', ASK_NUMBER, '32768', ...REPORT_201],
    status: 201,
  },
];

describe('the dialogue in the page', () => {
  for (const c of kDialogues) {
    test(c.name, async () => {
      const s = await openPage();
      await c.input(s);
      await s.waitForRows(typeof c.rows === 'function' ? c.rows(await s.columns()) : c.rows);
      if (c.endKey) {
        await s.assertRunning();
        await s.press(c.endKey);
      }
      await s.waitForStatus(c.status);
      strictEqual(await s.page.$eval('#status', (element) => element.textContent), endLine(c.status));
      await s.close();
    });
  }
});

// How the terminal's cells fill its frame: the room left over to the right
// (beside the scroll bar) and below, against a cell's width and height.
function fitOf(page) {
  return page.evaluate(() => {
    const host = document.getElementById('terminal');
    const frame = host.getBoundingClientRect();
    const screen = host.querySelector('.xterm-screen').getBoundingClientRect();
    return {
      width: frame.width - 14 - screen.width,
      cellWidth: screen.width / Number(host.dataset.columns),
      height: frame.height - screen.height,
      cellHeight: screen.height / Number(host.dataset.rows),
    };
  });
}

// The cells fill the frame, but for less than a cell and the scroll bar.
function fits(fit) {
  return fit.width >= 0 && fit.width < fit.cellWidth && fit.height >= 0 && fit.height < fit.cellHeight;
}

function nextFrame(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

describe('the terminal fits the window', () => {
  test('the terminal takes the columns and rows the window gives it', async () => {
    const sizes = [];
    const viewports = [
      kWide,
      { width: 1400, height: 1000 },
      { width: 600, height: 400 },
      { width: 1000, height: 700, deviceScaleFactor: 2 },
      { width: 1000, height: 700, deviceScaleFactor: 3 },
    ];
    for (const viewport of viewports) {
      const s = await openPage(viewport);
      await s.waitForFirstQuestion();
      sizes.push([await s.columns(), await s.rowCount()]);
      const fit = await fitOf(s.page);
      ok(fits(fit), `${JSON.stringify(viewport)}: ${JSON.stringify(fit)}`);
      await s.close();
    }
    const [wide, larger, small] = sizes;
    ok(wide[0] > 80 && wide[1] >= 24, `wide window: ${wide}`);
    ok(larger[0] > wide[0] && larger[1] > wide[1], `larger window: ${larger}, wide: ${wide}`);
    ok(small[0] < wide[0] && small[1] < 24, `small window: ${small}`);
  });

  test('a window changed in width alone, in height alone or in both is fitted again', async () => {
    const s = await openPage(kWide);
    const changed = [];
    for (const [width, height] of [
      [800, 700],
      [800, 500],
      [1200, 800],
    ]) {
      const before = [await s.columns(), await s.rowCount()];
      await s.resize(width, height);
      await s.waitFor(`the terminal fitted to ${width}x${height}`, () => fitOf(s.page), fits);
      const after = [await s.columns(), await s.rowCount()];
      changed.push([after[0] !== before[0], after[1] !== before[1]]);
    }
    // Columns alone, rows alone, both (the page's heading may wrap otherwise
    // in another typeface).
    deepStrictEqual(changed, [
      [true, false],
      [false, true],
      [true, true],
    ]);
    await s.close();
  });

  test("dragging the window's edge: the dialogue drawn at the last width, keys still taken", async () => {
    const s = await openPage(kWide);
    await s.type('olvas');
    await s.waitForRows([ASK_VERB, 'olvas']);
    // One change of width in each frame, as a window's edge dragged gives:
    // resizes closer together than the program's pause after a resize.
    for (let width = 1000; width >= 700; width -= 20) {
      await s.resize(width, 700);
      await nextFrame(s.page);
    }
    await s.waitFor('the terminal fitted', () => fitOf(s.page), fits);
    await s.type('\n1\n1\n');
    await s.waitForRows([ASK_VERB, 'olvas', ASK_NUMBER, '1', ASK_PERSON, '1', `${RESULT}olvasok`]);
    await s.press('x');
    await s.waitForStatus(0);
    await s.close();
  });

  test('Backspace across a wrapped line in a narrow window', async () => {
    const s = await openPage(kNarrow);
    const columns = await s.columns();
    ok(columns < 40, `${columns} columns in a narrow window`);
    const verb = 'olvas'.repeat(columns).slice(0, columns + 5);
    await s.type(verb);
    await s.waitForRows([...wrapped(ASK_VERB, columns), ...wrapped(verb, columns)]);
    for (let i = 0; i < 8; i += 1) {
      await s.press('Backspace');
    }
    // The line is back on its first row: the next question follows right below.
    await s.type('k\n');
    const kept = `${verb.slice(0, columns - 3)}k`;
    await s.waitForRows([...wrapped(ASK_VERB, columns), kept, ...wrapped(ASK_NUMBER, columns)]);
    await s.close();
  });

  test('the window is drawn again at its new width when a wrapped answer narrows', async () => {
    const s = await openPage(kWide);
    const wide = await s.columns();
    const answer = 'abcdefghij'.repeat(Math.ceil((wide * 1.5) / 10));
    await s.type(answer);
    await s.waitForRows([ASK_VERB, ...wrapped(answer, wide)]);
    await s.resize(kNarrow.width, kNarrow.height);
    const columns = await s.waitFor('narrower terminal', () => s.columns(), (n) => n < wide);
    // The dialogue once, as written at the new width.
    await s.waitForRows([...wrapped(ASK_VERB, columns), ...wrapped(answer, columns)]);
    await s.type('\n1\n1\n');
    await s.waitFor('result', () => readRows(s.page),
      (rows) => rows.join('').includes(`${RESULT}${answer}ok`));
    await s.press('Enter');
    await s.waitForStatus(0);
    await s.close();
  });
});

// The program's next output to the terminal fails once, as a failing
// browser would make it fail: the program stops in the middle of an answer.
async function failMidway(s) {
  await s.type('olv');
  await s.waitForRows([ASK_VERB, 'olv']);
  // The terminal's module, as the page imported it.
  await s.page.evaluate(async () => {
    const { Terminal } = await import(document.getElementById('terminal-code').href);
    const write = Terminal.prototype.write;
    Terminal.prototype.write = function failOnce() {
      Terminal.prototype.write = write;
      throw new Error('the terminal is gone');
    };
  });
  await s.type('a');
}

// A run that ends below its error report (whose last line is empty), and one
// stopped by a failure in the middle of a row; `button` starts the next run.
const kEndings = [
  {
    name: 'after an error stop, the button',
    end: (s) => s.type('olvas\nx\n'),
    status: 106,
    button: '#again',
    rows: [ASK_VERB, 'olvas', ASK_NUMBER, 'x', ...REPORT_106, ''],
  },
  {
    name: 'after a failure in the middle of an answer, the retry',
    end: failMidway,
    status: 'failed',
    button: '#retry',
    rows: [ASK_VERB, 'olv'],
  },
];

describe('the page after the program', () => {
  for (const c of kEndings) {
    test(`${c.name} starts afresh below the run, a blank row between`, async () => {
      const s = await openPage();
      await c.end(s);
      await s.waitForStatus(c.status);
      await s.page.click(c.button);
      await s.waitForRows([ASK_VERB]);
      await s.assertRunning();
      const rows = await s.rowsAtTop();
      deepStrictEqual(rows.slice(0, c.rows.length + 2), [...c.rows, '', ASK_VERB]);
      await s.type('olvas\n2\n1\n');
      await s.waitForRows([ASK_VERB, 'olvas', ASK_NUMBER, '2', ASK_PERSON, '1', `${RESULT}olvasunk`]);
      await s.press('ArrowDown');
      await s.waitForStatus(0);
      await s.close();
    });
  }
});
