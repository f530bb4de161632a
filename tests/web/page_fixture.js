// What every suite of the page's tests shares: the published folder of the
// web build named on the command line (node SUITE.js BUILD_WEB_FOLDER
// VERSION), served for the whole suite, and one headless Chromium.
'use strict';

const path = require('path');
const { after, before } = require('node:test');

const { launchBrowser } = require('./browser');
const { PageSession } = require('./page_session');
const { serveFolder } = require('../../tools/static_server');

const kSiteFolder = path.join(
  path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web')),
  'site',
);
const kVersion = process.argv[3];

// Registers the suite's set-up and tear-down; the returned object holds the
// server ({ url, ... }) and the browser ({ browser, close }) while tests run.
function servedSite() {
  const fixture = { server: null, chromium: null };
  before(async () => {
    fixture.server = await serveFolder(kSiteFolder);
    fixture.chromium = await launchBrowser();
  });
  after(async () => {
    await fixture.chromium.close();
    await fixture.server.close();
  });
  // A page of the site in a window of `viewport`, once the first question shows.
  fixture.openPage = async (viewport, prepare = undefined) => {
    const session = await PageSession.open(
      fixture.chromium.browser,
      fixture.server.url,
      viewport,
      prepare,
    );
    await session.waitForFirstQuestion();
    return session;
  };
  return fixture;
}

module.exports = { kSiteFolder, kVersion, servedSite };
