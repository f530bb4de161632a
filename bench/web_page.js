// The web page's budgets, measured against the folder to publish
// (BUILD_WEB_FOLDER/site) and against a floor page (bench/web_floor) that only
// opens the page's terminal, with the very same script, and writes the first
// question. Times are from navigation to the first question on screen, in cold
// loads (each in a new browser context: no cache, no service worker), loads of
// the page and the floor alternating in one run, so that a busy machine slows
// both alike; the budgets are ratios to the floor.
// - Chromium on a desktop: median of 20 each, at most 1.20 times the floor's.
// - Chromium on a phone profile (4x slower processor, 150 ms latency,
//   1.6/0.75 Mbit/s, 390x844 with touch): median of 10 each, at most 1.15
//   times the floor's.
// - What a first visit transfers, compressed with gzip, until the page works
//   offline: every request counted, the service worker's own, the manifest
//   and the icon included: at most 400 KiB.
// - The same times in Firefox ESR and WebKitGTK (WebKit's polled through its
//   WebDriver, to some milliseconds), reported beside Chromium's.
// - Lighthouse's scores (bench/web_lighthouse.js), mobile and desktop, of the
//   page and of the floor: accessibility, best practices and SEO 100.
// Prints the section, puts it into the results file as its "Web page" section
// and exits with status 1 when a budget is missed.
// Usage: node bench/web_page.js BUILD_WEB_FOLDER RESULTS_FILE
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const { launchBrowser } = require('../tests/web/browser');
const { ASK_VERB } = require('../tests/web/dialogue_texts');
const { engineInstalled, openEngine } = require('../tests/web/engines');
const { serveFolder } = require('../tools/static_server');
const { lighthouseScores } = require('./web_lighthouse');

const kLoads = 20;
const kPhoneLoads = 10;
const kOtherEngineLoads = { firefox: 10, webkit: 5 };
const kTransferBudget = 400 * 1024;
const kStartRatio = 1.2;
const kPhoneStartRatio = 1.15;
const kFirstQuestion = ASK_VERB;
const kSection = '## Web page';
const kXvfbRun = '/usr/bin/xvfb-run';
const kDesktop = { width: 1000, height: 700 };
const kPhone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  cpuSlowdown: 4,
  latencyMs: 150,
  downloadBitsPerSecond: 1.6e6,
  uploadBitsPerSecond: 0.75e6,
};

// Notes, in the page, when the first question is among the rendered rows.
function watchForQuestion(question) {
  const observer = new MutationObserver(() => {
    const rows = document.querySelector('.xterm-rows');
    if (rows && rows.textContent.replace(/\u00a0/g, ' ').includes(question)) {
      window.firstQuestionMs = performance.now();
      observer.disconnect();
    }
  });
  observer.observe(document, { childList: true, subtree: true, characterData: true });
}

async function pollUntil(what, probe, deadlineMs) {
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined && value !== null && value !== false) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`${what} did not happen`);
    }
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

// A phone's processor and network for `page` (Chromium).
async function emulatePhone(page) {
  await page.setViewport(kPhone.viewport);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: kPhone.cpuSlowdown });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: kPhone.latencyMs,
    downloadThroughput: kPhone.downloadBitsPerSecond / 8,
    uploadThroughput: kPhone.uploadBitsPerSecond / 8,
  });
}

// One cold load in a new browser context of Chromium (or Firefox): when the
// first question was on screen, in ms after navigation started. With
// `settle`, the load also waits until the service worker has kept the page's
// files; with `phone`, the page loads on the phone profile.
async function load(browser, url, settle, { phone = false } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    if (phone) {
      await emulatePhone(page);
    }
    await page.evaluateOnNewDocument(watchForQuestion, kFirstQuestion);
    await page.goto(url);
    const ms = await pollUntil(
      'the first question',
      () => page.evaluate(() => window.firstQuestionMs),
      60000,
    );
    if (settle) {
      await pollUntil(
        'the service worker',
        () =>
          page.evaluate(async () => {
            const [name] = navigator.serviceWorker.controller ? await caches.keys() : [];
            return Boolean(name) && (await (await caches.open(name)).keys()).length >= 8;
          }),
        20000,
      );
    }
    return ms;
  } finally {
    await context.close();
  }
}

// A cold load in an engine of tests/web/engines.js: Firefox watches as
// Chromium does, WebKit's WebDriver can only ask the page again and again.
async function engineLoad(engine, url) {
  const page = await engine.newPage(kDesktop, { fresh: true });
  try {
    if (page.page) {
      await page.page.evaluateOnNewDocument(watchForQuestion, kFirstQuestion);
    }
    await page.goto(url);
    return await pollUntil(
      'the first question',
      () =>
        page.evaluate((question) => {
          if (window.firstQuestionMs) {
            return window.firstQuestionMs;
          }
          const rows = document.querySelector('.xterm-rows');
          const shown = rows && rows.textContent.replace(/\u00a0/g, ' ').includes(question);
          return shown ? performance.now() : null;
        }, kFirstQuestion).catch(() => null), // the page may still be coming
      60000,
    );
  } finally {
    await page.close();
  }
}

// Loads of the page and of the floor, alternating, each going first in every
// other round: the medians of each and their ratio.
async function alternate(rounds, loadPage, loadFloor) {
  const times = { page: [], floor: [] };
  const page = () => loadPage().then((ms) => times.page.push(ms));
  const floor = () => loadFloor().then((ms) => times.floor.push(ms));
  // One of each first: the browser's own start is in neither.
  await loadPage();
  await loadFloor();
  for (let i = 0; i < rounds; i += 1) {
    for (const next of i % 2 ? [floor, page] : [page, floor]) {
      await next();
    }
  }
  const pageMs = median(times.page);
  const floorMs = median(times.floor);
  return { pageMs, floorMs, ratio: pageMs / floorMs };
}

// The bytes of a served file as a host sends it compressed with gzip.
function gzipSize(folder, name) {
  const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
  if (fs.existsSync(`${file}.gz`)) {
    return fs.statSync(`${file}.gz`).size;
  }
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

// A folder with the floor page (its question filled in) and the terminal's
// files under the names the floor page loads: its module as published (with
// its compressed copies) and its style sheet, which the published folder has
// joined to the page's own. Removed by the caller.
function floorFolder(site) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ragozo-floor-'));
  // The question the floor writes is the program's, filled in here.
  for (const name of fs.readdirSync(path.join(__dirname, 'web_floor'))) {
    const text = fs.readFileSync(path.join(__dirname, 'web_floor', name), 'utf8');
    fs.writeFileSync(path.join(folder, name), text.replaceAll("'{{question}}'", JSON.stringify(kFirstQuestion)));
  }
  for (const name of fs.readdirSync(site)) {
    const match = /^(xterm)\.[0-9a-f]+(\.js(?:\.gz|\.br)?)$/.exec(name);
    if (match) {
      fs.copyFileSync(path.join(site, name), path.join(folder, match[1] + match[2]));
    }
  }
  const css = path.join(__dirname, '..', 'web', 'node_modules', '@xterm', 'xterm', 'css', 'xterm.css');
  fs.copyFileSync(css, path.join(folder, 'xterm.css'));
  return folder;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The section replaces the results file's own, up to the next section.
function writeSection(resultsFile, section) {
  let text = fs.existsSync(resultsFile) ? fs.readFileSync(resultsFile, 'utf8') : '';
  const at = text.indexOf(kSection);
  if (at >= 0) {
    const next = text.indexOf('\n## ', at + kSection.length);
    const rest = next >= 0 ? text.slice(next + 1) : '';
    text = `${text.slice(0, at).trimEnd()}\n\n${section}\n${rest}`;
  } else {
    text = `${text.trimEnd()}\n\n${section}`;
  }
  fs.writeFileSync(resultsFile, text);
}

// Chromium's budgets: the first visit's transfer, the start on a desktop and
// on a phone, each beside the floor's.
async function measureChromium(server, floorServer, folder) {
  const chromium = await launchBrowser();
  try {
    // The first visit, until the page works offline: every request it made.
    await load(chromium.browser, server.url, true);
    const requests = [...server.served];
    const transfer = requests.reduce((sum, name) => sum + gzipSize(folder, name), 0);
    const desktop = await alternate(
      kLoads,
      () => load(chromium.browser, server.url, false),
      () => load(chromium.browser, floorServer.url, false),
    );
    const phone = await alternate(
      kPhoneLoads,
      () => load(chromium.browser, server.url, false, { phone: true }),
      () => load(chromium.browser, floorServer.url, false, { phone: true }),
    );
    return { requests: requests.length, files: new Set(requests).size, transfer, desktop, phone };
  } finally {
    await chromium.close();
  }
}

// The other engines' times, where they are installed; null where not.
async function measureOtherEngines(server, floorServer) {
  const figures = {};
  for (const name of Object.keys(kOtherEngineLoads)) {
    if (!engineInstalled(name) || (name === 'webkit' && !process.env.DISPLAY)) {
      figures[name] = null;
      continue;
    }
    const engine = await openEngine(name);
    try {
      figures[name] = await alternate(
        kOtherEngineLoads[name],
        () => engineLoad(engine, server.url),
        () => engineLoad(engine, floorServer.url),
      );
    } finally {
      await engine.close();
    }
  }
  return figures;
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const ms = (value) => `${value.toFixed(0)} ms`;
const met = (yes) => (yes ? 'yes' : 'no');

function section(chromium, others, scores, verdicts) {
  const lines = [
    kSection,
    '',
    `Measured on ${new Date().toISOString().slice(0, 10)} with \`make bench\`, the published folder ` +
      'and the floor page served from localhost; cold loads of the page and the floor alternating ' +
      'in one run. The floor only opens the terminal and writes the first question.',
    '',
    '| measure | web page | floor | ratio | budget | met |',
    '|---|---:|---:|---:|---|---|',
    `| first visit until it works offline, gzip-compressed: ${chromium.requests} requests of ` +
      `${chromium.files} files (service worker, manifest and icon included) | ${chromium.transfer} B ` +
      `(${kib(chromium.transfer)}) | - | - | ≤ 400 KiB | ${met(verdicts.transfer)} |`,
    `| Chromium, desktop: navigation to the first question on screen, median of ${kLoads} | ` +
      `${ms(chromium.desktop.pageMs)} | ${ms(chromium.desktop.floorMs)} | ` +
      `${chromium.desktop.ratio.toFixed(2)}x | ≤ ${kStartRatio.toFixed(2)}x | ${met(verdicts.desktop)} |`,
    `| Chromium, phone profile (4x CPU slowdown, 150 ms, 1.6/0.75 Mbit/s, 390x844 touch), ` +
      `median of ${kPhoneLoads} | ${ms(chromium.phone.pageMs)} | ${ms(chromium.phone.floorMs)} | ` +
      `${chromium.phone.ratio.toFixed(2)}x | ≤ ${kPhoneStartRatio.toFixed(2)}x | ${met(verdicts.phone)} |`,
  ];
  const engineNames = { firefox: 'Firefox ESR', webkit: 'WebKitGTK (polled through WebDriver)' };
  for (const [name, figure] of Object.entries(others)) {
    lines.push(
      figure
        ? `| ${engineNames[name]}, desktop: the same, median of ${kOtherEngineLoads[name]} | ` +
            `${ms(figure.pageMs)} | ${ms(figure.floorMs)} | ${figure.ratio.toFixed(2)}x | - | - |`
        : `| ${engineNames[name]}: not installed here | - | - | - | - | - |`,
    );
  }
  lines.push(
    '',
    'Lighthouse, the page beside the floor (performance is reported; the other three must be 100):',
    '',
    '| preset | page: performance | accessibility | best practices | SEO | floor: performance | met |',
    '|---|---:|---:|---:|---:|---:|---|',
  );
  for (const preset of Object.keys(scores.page)) {
    const page = scores.page[preset];
    const floor = scores.floor[preset];
    lines.push(
      `| ${preset} | ${page.performance} | ${page.accessibility} | ${page['best-practices']} | ` +
        `${page.seo} | ${floor.performance} | ${met(verdicts.lighthouse[preset])} |`,
    );
  }
  return `${lines.join('\n')}\n`;
}

async function main() {
  const [buildFolder, resultsFile] = process.argv.slice(2);
  if (!buildFolder || !resultsFile) {
    throw new Error('usage: node bench/web_page.js BUILD_WEB_FOLDER RESULTS_FILE');
  }
  const folder = path.join(path.resolve(buildFolder), 'site');
  const floor = floorFolder(folder);
  const server = await serveFolder(folder);
  const floorServer = await serveFolder(floor);
  try {
    const chromium = await measureChromium(server, floorServer, folder);
    const others = await measureOtherEngines(server, floorServer);
    const scores = { page: await lighthouseScores(server.url), floor: await lighthouseScores(floorServer.url) };
    const verdicts = {
      transfer: chromium.transfer <= kTransferBudget,
      desktop: chromium.desktop.ratio <= kStartRatio,
      phone: chromium.phone.ratio <= kPhoneStartRatio,
      lighthouse: Object.fromEntries(
        Object.entries(scores.page).map(([preset, page]) => [
          preset,
          page.accessibility === 100 && page['best-practices'] === 100 && page.seo === 100,
        ]),
      ),
    };
    const text = section(chromium, others, scores, verdicts);
    process.stdout.write(text);
    writeSection(resultsFile, text);
    if (![verdicts.transfer, verdicts.desktop, verdicts.phone, ...Object.values(verdicts.lighthouse)].every(Boolean)) {
      console.error('A budget of the web page was missed.');
      process.exitCode = 1;
    }
  } finally {
    await server.close();
    await floorServer.close();
    fs.rmSync(floor, { recursive: true, force: true });
  }
}

module.exports = { kLoads, load, median };

if (require.main === module) {
  if (!process.env.DISPLAY && engineInstalled('webkit') && fs.existsSync(kXvfbRun)) {
    // WebKitGTK needs an X display: the bench runs again in a virtual one.
    const run = spawnSync(kXvfbRun, ['-a', process.execPath, __filename, ...process.argv.slice(2)], {
      stdio: 'inherit',
    });
    process.exitCode = run.status === null ? 1 : run.status;
  } else {
    main().catch((error) => {
      console.error(error);
      process.exitCode = 1;
    });
  }
}
