// The three browser engines the learners' tests run in, each behind the same
// small interface: one browser (or WebDriver) per engine for the whole suite,
// and in it pages that take keys as a keyboard gives them, run a function in
// the page and give its result, reload, and go offline where the engine can.
// Each new page of Chromium and Firefox is in a new browser context, with an
// empty cache and no service worker.
//   chromium  Debian's Chromium through puppeteer-core (DevTools protocol)
//   firefox   Debian's Firefox ESR through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver (W3C WebDriver
//             over HTTP), in an X display (xvfb-run)
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const { launchBrowser, puppeteer } = require('./browser');

const kFirefox = process.env.RAGOZO_FIREFOX || '/usr/bin/firefox-esr';
const kWebKitDriver = process.env.RAGOZO_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const kMiniBrowser =
  process.env.RAGOZO_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Where each engine's programs are, for the test's registration.
const kPrograms = {
  chromium: [process.env.RAGOZO_CHROMIUM || '/usr/bin/chromium'],
  firefox: [kFirefox],
  webkit: [kWebKitDriver, kMiniBrowser],
};

// A page driven through puppeteer-core.
class PuppeteerPage {
  constructor(page, keyPress) {
    this.page = page;
    this.keyPress = keyPress;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') {
        this.errors.push(`console: ${message.text()}`);
      }
    });
  }

  // Also the errors the browser raises on the window without a console
  // entry (a ResizeObserver's loop among them), from the page's start on.
  async watchErrors() {
    await this.page.evaluateOnNewDocument(() => {
      window.addEventListener('error', (event) => {
        window.raisedErrors = window.raisedErrors || [];
        window.raisedErrors.push(`error event: ${event.message}`);
      });
    });
    return this;
  }

  // The page's uncaught errors, console errors and errors raised on its
  // window so far, taken.
  async takeErrors() {
    const raised = await this.page.evaluate(() => (window.raisedErrors || []).splice(0)).catch(() => []);
    return [...this.errors.splice(0), ...raised];
  }

  // A character as the key of a keyboard that has it ("\n" is Enter).
  async key(character) {
    if (character === '\n') {
      await this.page.keyboard.press('Enter');
    } else {
      await this.keyPress(this.page, character);
    }
  }

  // Enter, Tab.
  press(name) {
    return this.page.keyboard.press(name);
  }

  // `fn` run in the page with `args` (values that JSON carries).
  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // Returns once the page's scripts have run, before its load event (which
  // a held download would hold back).
  goto(url) {
    return this.page.goto(url, { waitUntil: 'domcontentloaded' });
  }

  reload() {
    return this.page.reload({ waitUntil: 'domcontentloaded' });
  }

  setOffline(offline) {
    return this.page.setOfflineMode(offline);
  }

  close() {
    return this.page.close();
  }
}

// Chromium takes a key whose text is the character, as a Hungarian layout
// gives it; its own keyboard.type would insert the text without a key.
async function chromiumKey(page, character) {
  const cdp = page.__ragozoCdp || (page.__ragozoCdp = await page.createCDPSession());
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'keyDown',
    key: character,
    text: character,
    unmodifiedText: character,
  });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
}

// Over WebDriver BiDi a key is its character.
function bidiKey(page, character) {
  return page.keyboard.press(character);
}

async function openChromium() {
  const chromium = await launchBrowser();
  return {
    name: 'chromium',
    canGoOffline: true,
    async newPage(viewport) {
      const context = await chromium.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      const driven = await new PuppeteerPage(page, chromiumKey).watchErrors();
      driven.close = () => context.close();
      return driven;
    },
    close: () => chromium.close(),
  };
}

async function openFirefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ragozo-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: kFirefox,
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      // No connections of its own.
      'network.captive-portal-service.enabled': false,
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
    },
  });
  return {
    name: 'firefox',
    canGoOffline: true,
    async newPage(viewport) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      const driven = await new PuppeteerPage(page, bidiKey).watchErrors();
      driven.close = () => context.close();
      return driven;
    },
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One W3C WebDriver session: a MiniBrowser of its own with a fresh profile.
class WebDriverPage {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async call(method, route, body) {
    const response = await fetch(`${this.base}/session/${this.id}${route}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) {
      throw new Error(`WebDriver ${route}: ${JSON.stringify(answer.value)}`);
    }
    return answer.value;
  }

  keys(values) {
    const actions = values.flatMap((value) => [
      { type: 'keyDown', value },
      { type: 'keyUp', value },
    ]);
    return this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  key(character) {
    return this.keys([character === '\n' ? '\uE007' : character]);
  }

  press(name) {
    const codes = { Enter: '\uE007', Tab: '\uE004' };
    return this.keys([codes[name]]);
  }

  // The driver reports no errors of the page.
  async takeErrors() {
    return [];
  }

  // The function's source runs in the page; a promise it returns is awaited.
  evaluate(fn, ...args) {
    return this.call('POST', '/execute/sync', {
      script: `return (${fn.toString()})(...arguments);`,
      args,
    });
  }

  goto(url) {
    return this.call('POST', '/url', { url });
  }

  reload() {
    return this.call('POST', '/refresh', {});
  }

}

// A session whose navigation returns at once, as the others' do before the
// page's load event.
async function newSession(base) {
  const response = await fetch(`${base}/session`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      capabilities: {
        alwaysMatch: {
          pageLoadStrategy: 'none',
          'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
        },
      },
    }),
  });
  const answer = await response.json();
  if (!response.ok) {
    throw new Error(`WebDriver session: ${JSON.stringify(answer.value)}`);
  }
  return new WebDriverPage(base, answer.value.sessionId);
}

async function openWebKit() {
  const port = await freePort();
  const driver = spawn(kWebKitDriver, [`--port=${port}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const stop = () => driver.exitCode === null && driver.kill();
  process.on('exit', stop);
  for (let tries = 0; ; tries += 1) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch (error) {
      if (tries > 100) {
        stop();
        throw error;
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  let session = null;
  return {
    name: 'webkit',
    // The driver has no network emulation: the server is stopped instead.
    canGoOffline: false,
    // One MiniBrowser for the whole suite: each case has a server (an
    // origin) of its own. A `fresh` page is a MiniBrowser of its own, with an
    // empty profile.
    async newPage(viewport, { fresh = false } = {}) {
      if (fresh) {
        const page = await newSession(base);
        await page.call('POST', '/window/rect', { width: viewport.width, height: viewport.height });
        page.close = () => fetch(`${base}/session/${page.id}`, { method: 'DELETE' });
        return page;
      }
      if (!session) {
        session = await newSession(base);
      }
      await session.call('POST', '/window/rect', { width: viewport.width, height: viewport.height });
      session.close = () => session.goto('about:blank');
      return session;
    },
    close: async () => {
      if (session) {
        await fetch(`${base}/session/${session.id}`, { method: 'DELETE' }).catch(() => {});
      }
      stop();
    },
  };
}

const kOpen = { chromium: openChromium, firefox: openFirefox, webkit: openWebKit };

// The engine's programs are all installed.
function engineInstalled(name) {
  return kPrograms[name].every((file) => fs.existsSync(file));
}

function openEngine(name) {
  if (!kOpen[name]) {
    throw new Error(`unknown engine ${name} (known: ${Object.keys(kOpen).join(', ')})`);
  }
  return kOpen[name]();
}

module.exports = { engineInstalled, openEngine };
