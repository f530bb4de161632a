// The web page's budgets, measured in headless Chromium against the folder to
// publish (BUILD_WEB_FOLDER/site): what a first visit transfers, compressed
// with gzip (the service worker's own downloads and the manifest included),
// and the time from navigation to the first question on screen, median of 20
// cold loads (each in a new browser context: no cache, no service worker).
// The same time is measured for a floor page (bench/web_floor) that only opens
// the page's terminal, with the very same script, and writes the question:
// loads alternate between the two, so that a busy machine slows both alike.
// Prints the table, puts it into the results file as its "Web page" section
// and exits with status 1 when a budget is missed.
// Usage: node bench/web_page.js BUILD_WEB_FOLDER RESULTS_FILE
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const { launchBrowser } = require('../tests/web/browser');
const { ASK_VERB } = require('../tests/web/dialogue_texts');
const { serveFolder } = require('../tools/static_server');

const kLoads = 20;
const kTransferBudget = 400 * 1024;
const kStartBudgetMs = 300;
const kFirstQuestion = ASK_VERB;
const kSection = '## Web page';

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

// One cold load in a new browser context: when the first question was on
// screen, in ms after navigation started. With `settle`, the load also waits
// until the service worker has kept the page's files.
async function load(browser, url, settle) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(watchForQuestion, kFirstQuestion);
    await page.goto(url);
    const ms = await pollUntil(
      'the first question',
      () => page.evaluate(() => window.firstQuestionMs),
      20000,
    );
    if (settle) {
      await pollUntil(
        'the service worker',
        () => page.evaluate(async () => Boolean(navigator.serviceWorker.controller)),
        20000,
      );
    }
    return ms;
  } finally {
    await context.close();
  }
}

// The bytes of a served file as a host sends it compressed with gzip.
function gzipSize(folder, name) {
  const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
  if (fs.existsSync(`${file}.gz`)) {
    return fs.statSync(`${file}.gz`).size;
  }
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

// A folder with the floor page (its question filled in) and the terminal's files under the names the
// floor page loads: its module as published (with its compressed copies) and
// its style sheet, which the published folder has joined to the page's own.
// Removed by the caller.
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

function writeSection(resultsFile, section) {
  let text = fs.existsSync(resultsFile) ? fs.readFileSync(resultsFile, 'utf8') : '';
  const at = text.indexOf(kSection);
  if (at >= 0) {
    text = text.slice(0, at);
  }
  fs.writeFileSync(resultsFile, `${text.trimEnd()}\n\n${section}`);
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
  const chromium = await launchBrowser();
  try {
    // The first visit, until the page works offline: every file it took.
    await load(chromium.browser, server.url, true);
    const files = [...new Set(server.served)];
    const transfer = files.reduce((sum, name) => sum + gzipSize(folder, name), 0);
    await load(chromium.browser, floorServer.url, false);
    const times = [];
    const floorTimes = [];
    for (let i = 0; i < kLoads; i += 1) {
      // Each goes first in every other round.
      const page = () => load(chromium.browser, server.url, false).then((ms) => times.push(ms));
      const least = () =>
        load(chromium.browser, floorServer.url, false).then((ms) => floorTimes.push(ms));
      for (const next of i % 2 ? [least, page] : [page, least]) {
        await next();
      }
    }
    const startMs = median(times);
    const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
    const transferMet = transfer <= kTransferBudget;
    const startMet = startMs <= kStartBudgetMs;
    const met = (yes) => (yes ? 'yes' : 'no');
    const section = [
      kSection,
      '',
      `Measured on ${new Date().toISOString().slice(0, 10)} with \`make bench\` in headless ` +
        `Chromium, the published folder served from localhost (${files.length} files ` +
        'on the first visit, service worker and manifest included; gzip level 9).',
      '',
      '| measure | web page | budget | met |',
      '|---|---:|---|---|',
      `| first visit transferred, gzip-compressed | ${transfer} B (${kib(transfer)}) ` +
        `| ≤ 400 KiB | ${met(transferMet)} |`,
      `| navigation to the first question on screen, median of ${kLoads} cold loads | ` +
        `${startMs.toFixed(0)} ms | ≤ ${kStartBudgetMs} ms | ${met(startMet)} |`,
      `| the same for the floor: the terminal alone opened, the question written, ` +
        `median of ${kLoads} | ${median(floorTimes).toFixed(0)} ms | - | - |`,
      '',
    ].join('\n');
    process.stdout.write(section);
    writeSection(resultsFile, section);
    if (!transferMet || !startMet) {
      console.error('A budget of the web page was missed.');
      process.exitCode = 1;
    }
  } finally {
    await chromium.close();
    await server.close();
    await floorServer.close();
    fs.rmSync(floor, { recursive: true, force: true });
  }
}

module.exports = { kLoads, load, median };

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
}
