// The web page's budgets, measured in headless Chromium against the built
// page (build-web): what the page transfers, compressed with gzip, and the
// time from navigation to the first question on screen, median of 20 loads.
// Prints the table and puts it into the results file as its "Web page"
// section. Usage: node bench/web_page.js BUILD_WEB_FOLDER RESULTS_FILE
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const { launchBrowser } = require('../tests/web/browser');
const { serveFolder } = require('../tests/web/static_server');

const kLoads = 20;
const kTransferBudget = 400 * 1024;
const kStartBudgetMs = 300;
const kFirstQuestion = 'Írj be egy mélyhangrendű igét!';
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

async function pollUntil(probe, deadlineMs) {
  const deadline = Date.now() + deadlineMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined && value !== null) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error('the first question did not appear');
    }
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

// One load in a new tab: the files it requested, and when the first
// question was on screen, in ms after navigation started.
async function load(browser, url) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  const requested = [];
  page.on('request', (request) => requested.push(request.url()));
  await page.evaluateOnNewDocument(watchForQuestion, kFirstQuestion);
  await page.goto(url);
  const ms = await pollUntil(() => page.evaluate(() => window.firstQuestionMs), 20000);
  await page.close();
  return { requested, ms };
}

function gzipSize(folder, url, origin) {
  if (!url.startsWith(origin)) {
    throw new Error(`the page fetched from elsewhere: ${url}`);
  }
  const name = new URL(url).pathname;
  const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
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
  const [folder, resultsFile] = process.argv.slice(2);
  const server = await serveFolder(path.resolve(folder));
  const chromium = await launchBrowser();
  try {
    const loads = [];
    for (let i = 0; i < kLoads; i += 1) {
      loads.push(await load(chromium.browser, server.url));
    }
    const files = [...new Set(loads[0].requested)];
    const transfer = files.reduce((sum, url) => sum + gzipSize(folder, url, server.url), 0);
    const startMs = median(loads.map((l) => l.ms));
    const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
    const met = (yes) => (yes ? 'yes' : 'no');
    const section = [
      kSection,
      '',
      `Measured on ${new Date().toISOString().slice(0, 10)} with \`make bench\` in headless ` +
        `Chromium, the page served from localhost (${files.length} files, gzip level 9).`,
      '',
      '| measure | web page | budget | met |',
      '|---|---:|---|---|',
      `| transferred, gzip-compressed (xterm.js included) | ${transfer} B (${kib(transfer)}) ` +
        `| ≤ 400 KiB | ${met(transfer <= kTransferBudget)} |`,
      `| navigation to the first question on screen, median of ${kLoads} | ` +
        `${startMs.toFixed(0)} ms | ≤ ${kStartBudgetMs} ms | ${met(startMs <= kStartBudgetMs)} |`,
      '',
    ].join('\n');
    process.stdout.write(section);
    writeSection(resultsFile, section);
  } finally {
    await chromium.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
