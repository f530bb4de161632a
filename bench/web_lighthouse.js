// Lighthouse (pinned in web/package-lock.json) on a page, with its mobile
// preset (its default) and its desktop preset, in Debian's headless Chromium:
// each preset's performance, accessibility, best-practices and SEO scores out
// of 100.
'use strict';

const path = require('path');
const { createRequire } = require('module');
const { pathToFileURL } = require('url');

const { launchBrowser } = require('../tests/web/browser');

const webRequire = createRequire(path.join(__dirname, '..', 'web', 'package.json'));
const kCategories = ['performance', 'accessibility', 'best-practices', 'seo'];

async function importFromWeb(name) {
  return (await import(pathToFileURL(webRequire.resolve(name)).href)).default;
}

// { mobile: { performance, accessibility, 'best-practices', seo }, desktop: {...} }
async function lighthouseScores(url) {
  const lighthouse = await importFromWeb('lighthouse');
  const presets = {
    mobile: undefined,
    desktop: await importFromWeb('lighthouse/core/config/desktop-config.js'),
  };
  const scores = {};
  for (const [preset, config] of Object.entries(presets)) {
    // A browser of its own for each run: Lighthouse clears its storage.
    const chromium = await launchBrowser();
    try {
      const port = Number(new URL(chromium.browser.wsEndpoint()).port);
      const result = await lighthouse(
        url,
        { port, output: 'json', logLevel: 'error', onlyCategories: kCategories },
        config,
      );
      scores[preset] = Object.fromEntries(
        kCategories.map((category) => [category, Math.round(result.lhr.categories[category].score * 100)]),
      );
      // What kept a checker's score below 100, for whoever reads the bench.
      for (const category of kCategories.slice(1)) {
        for (const ref of result.lhr.categories[category].auditRefs) {
          const audit = result.lhr.audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
            console.error(`Lighthouse ${preset}, ${url}: ${category}: ${ref.id}: ${audit.title}`);
          }
        }
      }
    } finally {
      await chromium.close();
    }
  }
  return scores;
}

module.exports = { lighthouseScores };
