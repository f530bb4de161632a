// The published page (build-web/site) in headless Chromium: what the folder
// holds, the page under its Content-Security-Policy, failed downloads and
// their retries, a page without its scripts, offline use through the service
// worker and a new deployment replacing the kept files.
// Usage: node site_test.js BUILD_WEB_FOLDER
'use strict';

const { deepStrictEqual, ok, strictEqual } = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { describe, test } = require('node:test');

const { readStatus } = require('./browser');
const { ASK_VERB, ASK_NUMBER, ASK_PERSON, RESULT, wrapped } = require('./dialogue_texts');
const { kSiteFolder: kFolder, servedSite } = require('./page_fixture');
const { PageSession } = require('./page_session');
const { serveFolder } = require('../../tools/static_server');
const kDesktop = { width: 1000, height: 700 };
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

const site = servedSite();

function siteFile(pattern) {
  const name = fs.readdirSync(kFolder).find((file) => pattern.test(file));
  ok(name, `no file like ${pattern} in ${kFolder}`);
  return name;
}

async function playDialogue(s) {
  await s.type('olvas\n2\n3\n');
  const columns = Number(await s.page.$eval('#terminal', (host) => host.dataset.columns));
  const texts = [ASK_VERB, 'olvas', ASK_NUMBER, '2', ASK_PERSON, '3', `${RESULT}olvasnak`];
  await s.waitForRows(texts.flatMap((text) => wrapped(text, columns)));
  await s.press('Enter');
  await s.waitForStatus(0);
}

function noticeText(page) {
  return page.evaluate(() => {
    const notice = document.getElementById('notice');
    return notice.hidden ? '' : notice.textContent.replace(/\s+/g, ' ').trim();
  });
}

describe('the folder to publish', () => {
  test('holds only the page, under hashed names, each compressed beside it', () => {
    const files = fs.readdirSync(kFolder);
    const originals = files.filter((file) => !/\.(gz|br)$/.test(file));
    const hashed = /^(xterm|ragozo|page|icon|manifest)\.[0-9a-f]{10}\.(js|css|wasm|svg|webmanifest)$/;
    for (const file of originals) {
      ok(
        ['index.html', 'sw.js', 'LICENSE.xterm.txt'].includes(file) || hashed.test(file),
        `unexpected file ${file}`,
      );
    }
    strictEqual(originals.filter((file) => hashed.test(file)).length, 7);
    for (const file of originals) {
      const bytes = fs.readFileSync(path.join(kFolder, file));
      for (const [suffix, unpack] of [
        ['.gz', zlib.gunzipSync],
        ['.br', zlib.brotliDecompressSync],
      ]) {
        const packed = path.join(kFolder, file + suffix);
        if (fs.existsSync(packed)) {
          ok(unpack(fs.readFileSync(packed)).equals(bytes), `${file}${suffix}`);
        } else {
          ok(bytes.length < 300, `${file} has no ${suffix} copy`);
        }
      }
    }
    // Every file the page names is there.
    const page = fs.readFileSync(path.join(kFolder, 'index.html'), 'utf8');
    for (const [, name] of page.matchAll(/(?:href|src)="([^"]+)"/g)) {
      ok(originals.includes(name), `index.html names ${name}`);
    }
    // The page's modules are one classic script, which imports no file by
    // name: the terminal's module is the one index.html names.
    const [script] = originals.filter((file) => file.startsWith('page.') && file.endsWith('.js'));
    const text = fs.readFileSync(path.join(kFolder, script), 'utf8');
    ok(!/^\s*(import|export)\b|\bfrom\s*["']|\bimport\(\s*["']/m.test(text), `${script} imports by name`);
  });

  test('served with the policy, compressed, no inline script, nothing refused, no error', async () => {
    const violations = [];
    const s = await PageSession.open(site.chromium.browser, site.server.url, kDesktop, async (page) => {
      page.on('console', (message) => {
        if (message.type() === 'error') {
          violations.push(`console: ${message.text()}`);
        }
      });
      await page.evaluateOnNewDocument(() => {
        document.addEventListener('securitypolicyviolation', (event) => {
          window.refused = window.refused || [];
          window.refused.push(`${event.effectiveDirective} ${event.blockedURI}`);
        });
      });
      page.on('response', (response) => {
        const headers = response.headers();
        if (headers['content-security-policy'] !== kPolicy) {
          violations.push(`no policy on ${response.url()}`);
        }
      });
    });
    await s.waitForRows([ASK_VERB]);
    await playDialogue(s);
    const found = await s.page.evaluate(() => ({
      inline: document.querySelectorAll('script:not([src])').length,
      refused: window.refused || [],
    }));
    deepStrictEqual(found, { inline: 0, refused: [] });
    deepStrictEqual(violations, []);
    const encoding = await s.page.evaluate(async (name) => {
      const response = await fetch(name);
      return [response.headers.get('content-type'), (await response.arrayBuffer()).byteLength];
    }, siteFile(/^ragozo\.[0-9a-f]+\.wasm$/));
    strictEqual(encoding[0], 'application/wasm');
    await s.close();
  });

  test('a title and a description for search results and shared links', () => {
    const page = fs.readFileSync(path.join(kFolder, 'index.html'), 'utf8');
    const [, title] = /<title>([^<]+)<\/title>/.exec(page) || [];
    const [, description] = /<meta name="description" content="([^"]+)">/.exec(page) || [];
    ok(title && title.includes('ragozo'), title);
    ok(description && description.length >= 50 && description.length <= 160, description);
  });

  test('a web app manifest with an icon', async () => {
    const s = await PageSession.open(site.chromium.browser, site.server.url, kDesktop);
    await s.waitForRows([ASK_VERB]);
    const manifest = await s.page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const data = await (await fetch(link.href)).json();
      const icon = await fetch(new URL(data.icons[0].src, link.href));
      return { data, iconType: icon.headers.get('content-type'), icon: await icon.text() };
    });
    strictEqual(manifest.data.lang, 'hu');
    strictEqual(manifest.data.display, 'standalone');
    strictEqual(manifest.iconType, 'image/svg+xml');
    ok(manifest.icon.startsWith('<svg'), manifest.icon.slice(0, 40));
    await s.close();
  });
});

// Requests of the page answered otherwise, while `failing(url)` says so; the
// service worker is left out so that every request comes from the page.
async function failRequests(page, failing, answer) {
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (failing(request.url())) {
      answer(request);
    } else {
      request.continue();
    }
  });
}

describe('failed downloads', () => {
  const kCases = [
    {
      name: 'the program code missing (404), on a phone',
      viewport: kPhone,
      file: /ragozo\.[0-9a-f]+\.wasm$/,
      answer: (request) => request.respond({ status: 404, contentType: 'text/plain', body: 'Not found' }),
      says: ['hiányzik', '404', '.wasm'],
    },
    {
      name: 'the program code cut off by the network',
      file: /ragozo\.[0-9a-f]+\.wasm$/,
      answer: (request) => request.abort('internetdisconnected'),
      says: ['hálózati hiba', '.wasm'],
    },
    {
      name: 'the terminal script blocked',
      file: /xterm\.[0-9a-f]+\.js$/,
      answer: (request) => request.abort('blockedbyclient'),
      says: ['xterm.js'],
    },
    {
      name: 'the program script blocked',
      file: /ragozo\.[0-9a-f]+\.js$/,
      answer: (request) => request.abort('failed'),
      says: ['ragozo.js'],
    },
  ];
  for (const c of kCases) {
    test(`${c.name}: a message in Hungarian and a retry that fetches again`, async () => {
      let failing = true;
      let fetched = 0;
      const viewport = c.viewport || kDesktop;
      const s = await PageSession.open(site.chromium.browser, site.server.url, viewport, async (page) => {
        await failRequests(
          page,
          (url) => c.file.test(url) && (fetched++, failing),
          c.answer,
        );
      });
      const said = await s.waitFor('a message', () => noticeText(s.page), (text) => text !== '');
      // No empty terminal below the message.
      const terminalSeen = () =>
        s.page.$eval('#frame', (frame) => frame.checkVisibility({ visibilityProperty: true }) &&
          frame.getBoundingClientRect().height > 0);
      strictEqual(await terminalSeen(), false);
      for (const words of c.says) {
        ok(said.includes(words), `"${said}" lacks "${words}"`);
      }
      ok(!/magic|WebAssembly/i.test(said), said);
      ok(said.startsWith('Nem sikerült'), said);
      const before = fetched;
      failing = false;
      await s.page.click('#retry');
      await s.waitForRows([ASK_VERB]);
      strictEqual(await terminalSeen(), true);
      ok(fetched > before, 'the retry fetched again');
      strictEqual(await noticeText(s.page), '');
      await playDialogue(s);
      s.errors.length = 0; // the failed download's own report
      await s.close();
    });
  }

  test('a loading sign while the program downloads', async () => {
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    const s = await PageSession.open(site.chromium.browser, site.server.url, kDesktop, async (page) => {
      await failRequests(page, (url) => /\.wasm$/.test(url), (request) =>
        held.then(() => request.continue()),
      );
    });
    const shown = await s.waitFor(
      'the loading sign',
      () => s.page.$eval('#loading', (element) => (element.hidden ? '' : element.innerText)),
      (text) => text !== '',
    );
    ok(shown.includes('betöltése'), shown);
    release();
    await s.waitForRows([ASK_VERB]);
    strictEqual(await s.page.$eval('#loading', (element) => element.hidden), true);
    await s.close();
  });

  test('page.js blocked: a message instead of an empty page', async () => {
    const s = await PageSession.open(site.chromium.browser, site.server.url, kDesktop, async (page) => {
      await failRequests(page, (url) => /page\.[0-9a-f]+\.js$/.test(url), (r) => r.abort('failed'));
    });
    await s.waitFor(
      'the message for a page whose scripts did not run',
      () => s.page.$eval('#stalled', (element) => element.checkVisibility({ visibilityProperty: true })),
      (visible) => visible,
    );
    await s.page.close();
  });

  test('JavaScript switched off: the page says so', async () => {
    const page = await site.chromium.browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(site.server.url);
    const text = await page.evaluate(() => document.body.innerText);
    ok(text.includes('JavaScript nélkül nem működik'), text);
    await page.close();
  });

  test('opened from a file: the page says it needs a web server', async () => {
    const page = await site.chromium.browser.newPage();
    await page.goto(`file://${path.join(kFolder, 'index.html')}`);
    const s = new PageSession(page, await page.createCDPSession());
    const said = await s.waitFor('a message', () => noticeText(page), (text) => text !== '');
    ok(said.includes('webkiszolgálóról'), said);
    await page.close();
  });
});

// Waits until the page's service worker controls it and has kept its files.
async function waitForOffline(s) {
  await s.page.evaluate(() =>
    Promise.race([
      navigator.serviceWorker.ready,
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('no service worker')), 15000)),
    ]),
  );
  await s.waitFor('the page controlled', () =>
    s.page.evaluate(() => Boolean(navigator.serviceWorker.controller)), (yes) => yes);
}

function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

describe('offline', () => {
  test('a first visit downloads each file once, the service worker keeping them included', async () => {
    const own = await serveFolder(kFolder);
    const context = await site.chromium.browser.createBrowserContext();
    try {
      const s = await PageSession.open(context, own.url, kDesktop);
      await s.waitForRows([ASK_VERB]);
      await waitForOffline(s);
      await s.waitFor('every file kept', async () => {
        const [name] = await cacheNames(s.page);
        return s.page.evaluate(async (kept) => (await (await caches.open(kept)).keys()).length, name);
      }, (count) => count === fs.readdirSync(kFolder).filter((f) => /\.[0-9a-f]{10}\./.test(f) &&
        !/\.(gz|br)$/.test(f)).length + 1);
      // The page itself is asked for again: it has no hash in its name.
      const hashed = own.served.filter((name) => name !== '/');
      const twice = hashed.filter((name, i) => hashed.indexOf(name) !== i);
      deepStrictEqual(twice, [], `downloaded again: ${twice.join(' ')}`);
      await s.close();
    } finally {
      await context.close();
      await own.close();
    }
  });

  test('after a visit the page loads and runs offline; a new deployment replaces it', async () => {
    // A deployment of its own, to be replaced below.
    const first = fs.mkdtempSync(path.join(os.tmpdir(), 'ragozo-site-'));
    fs.cpSync(kFolder, first, { recursive: true });
    let own = await serveFolder(first);
    const port = Number(new URL(own.url).port);
    const s = await PageSession.open(site.chromium.browser, own.url, kDesktop);
    // Without a network: the page offline, and its host gone too, since the
    // service worker's own requests do not go through the page's network.
    const goOffline = async () => {
      await s.page.setOfflineMode(true);
      await own.close();
    };
    const goOnline = async () => {
      await s.page.setOfflineMode(false);
      own = await serveFolder(first, port);
    };
    try {
      await s.waitForRows([ASK_VERB]);
      await waitForOffline(s);
      const [kept] = await cacheNames(s.page);
      ok(kept, 'a cache');

      await goOffline();
      await s.page.reload();
      await s.waitForRows([ASK_VERB]);
      await playDialogue(s);

      // A new deployment: another page and worker, shown on the next visit
      // with a network, its files kept in place of the old ones.
      await goOnline();
      const redeploy = (file, change) =>
        fs.writeFileSync(path.join(first, file), change(fs.readFileSync(path.join(first, file), 'utf8')));
      for (const file of ['index.html', 'sw.js']) {
        fs.rmSync(path.join(first, `${file}.gz`), { force: true });
        fs.rmSync(path.join(first, `${file}.br`), { force: true });
      }
      redeploy('index.html', (text) => text.replace(/ragozo (\d+\.\d+\.\d+)/, 'ragozo $1-new'));
      redeploy('sw.js', (text) => text.replace(/ragozo-[0-9a-f]+/, 'ragozo-0123456789'));
      await s.page.reload();
      await s.waitForRows([ASK_VERB]);
      ok((await s.page.$eval('#version', (e) => e.textContent)).endsWith('-new'));
      await s.waitFor('the old files replaced', () => cacheNames(s.page), (names) =>
        names.length === 1 && names[0] === 'ragozo-0123456789');

      await goOffline();
      await s.page.reload();
      await s.waitForRows([ASK_VERB]);
      ok((await s.page.$eval('#version', (e) => e.textContent)).endsWith('-new'));
      strictEqual(await readStatus(s.page), null);
      await goOnline();
    } finally {
      s.errors.length = 0; // requests of the offline reloads
      await s.close();
      await own.close();
      fs.rmSync(first, { recursive: true, force: true });
    }
  });
});
