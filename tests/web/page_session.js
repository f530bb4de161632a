// One page of the built program in the browser, as a user meets it: keys
// typed at the terminal, its rows read as assistive technology reads them,
// and the exit status the page shows. Every state is awaited by polling
// until a deadline.
'use strict';

const assert = require('assert');

const { readRows, readStatus } = require('./browser');
const { ASK_VERB, wrapped } = require('./dialogue_texts');

const kDeadlineMs = Number(process.env.RAGOZO_WEB_DEADLINE_MS || 20000);
const kPollMs = 20;

class PageSession {
  // `prepare(page)` runs before the page is loaded: request interception,
  // emulation and the like.
  static async open(browser, url, viewport, prepare = async () => {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const session = new PageSession(page, await page.createCDPSession());
    await prepare(page, session);
    page.on('pageerror', (error) => session.errors.push(error.message));
    // The page works from its own folder: every request goes to its server.
    page.on('request', (request) => {
      if (!request.url().startsWith(url) && !request.url().startsWith('data:')) {
        session.errors.push(`request elsewhere: ${request.url()}`);
      }
    });
    await page.goto(url);
    return session;
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.errors = [];
  }

  // Characters as keys of a keyboard that has them (a Hungarian layout for
  // the accented letters); "\n" is Enter.
  async type(text) {
    for (const character of text) {
      if (character === '\n') {
        await this.press('Enter');
        continue;
      }
      await this.cdp.send('Input.dispatchKeyEvent', {
        type: 'keyDown',
        key: character,
        text: character,
        unmodifiedText: character,
      });
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
    }
  }

  // A character composed by the input method, as a dead key and a letter
  // give it.
  async compose(accent, character) {
    const selection = { selectionStart: 1, selectionEnd: 1 };
    await this.cdp.send('Input.imeSetComposition', { text: accent, ...selection });
    await this.cdp.send('Input.imeSetComposition', { text: character, ...selection });
    await this.cdp.send('Input.insertText', { text: character });
    // The terminal sends a finished composition from a timer of its own; a
    // person's next key comes after it, and so does the test's.
    await this.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  }

  // Text put into the terminal's input without a key press, as dictation,
  // character pickers and phone keyboards put it.
  async insertText(text) {
    await this.cdp.send('Input.insertText', { text });
  }

  // A named key: Enter, Backspace, Tab, ArrowLeft, F1...
  async press(key) {
    await this.page.keyboard.press(key);
  }

  async resize(width, height) {
    await this.page.setViewport({ width, height });
  }

  // Scrolls the terminal back to its first row with the mouse wheel and gives
  // the rows it shows then.
  async rowsAtTop() {
    const centre = await this.page.$eval('.xterm-screen', (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await this.page.mouse.move(centre.x, centre.y);
    await this.waitFor(
      'the first row of the scroll-back',
      async () => {
        await this.page.mouse.wheel({ deltaY: -2000 });
        return this.page.$eval('.xterm-accessibility-tree > div', (row) => row.getAttribute('aria-posinset'));
      },
      (position) => position === '1',
    );
    return readRows(this.page);
  }

  columns() {
    return this.page.evaluate(() => Number(document.getElementById('terminal').dataset.columns));
  }

  rowCount() {
    return this.page.evaluate(() => Number(document.getElementById('terminal').dataset.rows));
  }

  // Waits until the rows are `expected`, the rows below them blank.
  async waitForRows(expected) {
    await this.waitFor('rows', () => readRows(this.page), (rows) => {
      const wanted = [...expected, ...Array(Math.max(0, rows.length - expected.length)).fill('')];
      return rows.length >= expected.length && rows.every((row, i) => row === wanted[i]);
    });
  }

  // Waits for the program's first question, as wide as the terminal lets it be.
  async waitForFirstQuestion() {
    await this.waitFor('a fitted terminal', () => this.columns(), (columns) => columns > 0);
    await this.waitForRows(wrapped(ASK_VERB, await this.columns()));
  }

  async waitForStatus(status) {
    await this.waitFor('exit status', () => readStatus(this.page), (s) => s === String(status));
  }

  // The program still runs: the page shows no exit status.
  async assertRunning() {
    assert.strictEqual(await readStatus(this.page), null, 'the program has ended');
  }

  async waitFor(what, probe, done) {
    const deadline = Date.now() + kDeadlineMs;
    let seen;
    for (;;) {
      seen = await probe();
      if (done(seen)) {
        return seen;
      }
      if (Date.now() > deadline) {
        assert.fail(`no such ${what} before the deadline; last seen: ${JSON.stringify(seen, null, 1)}` +
                    `; page errors: ${JSON.stringify(this.errors)}`);
      }
      await new Promise((resolve) => setTimeout(resolve, kPollMs));
    }
  }

  async close() {
    assert.deepStrictEqual(this.errors, [], 'errors on the page, or requests elsewhere');
    await this.page.close();
  }
}

module.exports = { PageSession };
