// Compares two published folders of the web page (BUILD_WEB_FOLDER/site of
// two builds) by the time from navigation to the first question on screen:
// cold loads as in `make bench-web`, alternating between the two folders in
// one browser, so that a busy machine slows both alike. Prints the median of
// each. Figures for the results come from `make bench-web` on an idle machine.
// Usage: node bench/web_page_compare.js SITE_FOLDER_A SITE_FOLDER_B
'use strict';

const path = require('path');

const { launchBrowser } = require('../tests/web/browser');
const { serveFolder } = require('../tools/static_server');
const { kLoads, load, median } = require('./web_page');

async function main() {
  const folders = process.argv.slice(2);
  if (folders.length !== 2) {
    throw new Error('usage: node bench/web_page_compare.js SITE_FOLDER_A SITE_FOLDER_B');
  }
  const servers = await Promise.all(folders.map((folder) => serveFolder(path.resolve(folder))));
  const chromium = await launchBrowser();
  try {
    const times = servers.map(() => []);
    // One load of each first: the browser's own start is in neither.
    for (const server of servers) {
      await load(chromium.browser, server.url, false);
    }
    for (let i = 0; i < kLoads; i += 1) {
      // Each folder goes first in every other round.
      const order = i % 2 ? [1, 0] : [0, 1];
      for (const which of order) {
        times[which].push(await load(chromium.browser, servers[which].url, false));
      }
    }
    folders.forEach((folder, which) => {
      const each = times[which].map((ms) => ms.toFixed(0)).join(' ');
      console.log(`${folder}: median ${median(times[which]).toFixed(0)} ms of ${kLoads} (${each})`);
    });
  } finally {
    await chromium.close();
    await Promise.all(servers.map((server) => server.close()));
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
