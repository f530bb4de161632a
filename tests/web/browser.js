// Debian's Chromium, headless, driven through puppeteer-core (installed in
// web/node_modules from the lockfile), and what the page's tests and benchmark
// read off the page.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { createRequire } = require('module');

const webRequire = createRequire(path.join(__dirname, '..', '..', 'web', 'package.json'));

// The browser driver is a test package: `make web` leaves it out.
function loadPuppeteer() {
  try {
    return webRequire('puppeteer-core');
  } catch (error) {
    throw new Error(`puppeteer-core is not installed: run \`make web-test-deps\` (${error.message})`);
  }
}
const puppeteer = loadPuppeteer();

const kChromium = process.env.RAGOZO_CHROMIUM || '/usr/bin/chromium';

// A browser with a new, empty profile that makes no connections of its own.
async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ragozo-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The terminal's rows as the page offers them to assistive technology, with
// trailing blanks cut.
function readRows(page) {
  return page.evaluate(() =>
    Array.from(document.querySelectorAll('.xterm-accessibility-tree > div'), (row) =>
      row.textContent.replace(/[\s\u00a0]+$/u, ''),
    ),
  );
}

// The exit status the page shows ("failed" when the program could not be
// loaded), or null while the program runs.
function readStatus(page) {
  return page.evaluate(() => document.getElementById('status').dataset.status ?? null);
}

module.exports = { puppeteer, launchBrowser, readRows, readStatus };
