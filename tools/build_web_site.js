// Makes the folder to publish the web page from: only the page's files, each
// (apart from index.html and the service worker, whose names the browser
// asks for) named with a hash of its content, so that a redeployed page never
// pairs files of two builds; the page's texts get the program's version; and
// beside every file its gzip and brotli compressed copies for servers that
// send those. The page's own script, page.js, is an ES module that imports
// the page's other modules: it is published bundled with them into one
// script by esbuild (from the page's node_modules).
// Usage: node build_web_site.js OUT_DIR VERSION FILE...
// The FILEs are index.html, sw.js, manifest.webmanifest and everything the
// page loads; LICENSE files are copied under their folder's name.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const { createRequire } = require('module');
const path = require('path');
const zlib = require('zlib');

const kFixedNames = new Set(['index.html', 'sw.js']);

// Files published as one, to spare the page requests: over HTTP/1.1 a
// browser opens at most six connections to a host, and every further file
// waits for one of them. The style sheets are joined in this order; the
// page's modules are bundled from page.js.
const kJoined = new Map([['page.css', ['xterm.css', 'page.css']]]);
const kBundled = 'page.js';
const kJoinedParts = new Set([...kJoined.values()].flat());

function hashOf(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
}

// Modules (.mjs) are published as .js, which every host serves as
// JavaScript, as the browser requires of a module.
function hashedName(name, bytes) {
  const extension = path.extname(name);
  const published = extension === '.mjs' ? '.js' : extension;
  return `${path.basename(name, extension)}.${hashOf(bytes)}${published}`;
}

// Every reference to a file of the page in an attribute (href="..." or
// "src": "...") becomes its hashed name.
function renameReferences(text, names) {
  const rename = (whole, before, name, after) =>
    names.has(name) ? `${before}${names.get(name)}${after}` : whole;
  return text.replace(/((?:href|src)"?\s*[=:]\s*")([^"]+)(")/g, rename);
}

// The module `entry` with every module it imports, as one classic script
// that runs as the modules would, in strict mode: a classic script runs in
// the order of the page's other deferred scripts, and also from a page
// opened as a file, which then says that it needs a web server.
function bundled(entry) {
  const esbuild = createRequire(entry)('esbuild');
  const result = esbuild.buildSync({
    // Paths in the bundle's comments are from the page's folder, wherever
    // the build is.
    absWorkingDir: path.dirname(entry),
    entryPoints: [path.basename(entry)],
    bundle: true,
    format: 'iife',
    platform: 'browser',
    charset: 'utf8',
    banner: { js: "'use strict';" },
    write: false,
    logLevel: 'warning',
  });
  return Buffer.from(result.outputFiles[0].contents);
}

function compressBeside(file) {
  const bytes = fs.readFileSync(file);
  const copies = [
    ['.gz', zlib.gzipSync(bytes, { level: 9 })],
    [
      '.br',
      zlib.brotliCompressSync(bytes, {
        params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        },
      }),
    ],
  ];
  for (const [suffix, compressed] of copies) {
    if (compressed.length < bytes.length) {
      fs.writeFileSync(file + suffix, compressed);
    }
  }
}

function main() {
  const [out, version, ...files] = process.argv.slice(2);
  if (!out || !version || files.length === 0) {
    throw new Error('usage: node build_web_site.js OUT_DIR VERSION FILE...');
  }
  const byName = new Map(files.map((file) => [path.basename(file), file]));
  for (const needed of ['index.html', 'sw.js', 'manifest.webmanifest']) {
    if (!byName.has(needed)) {
      throw new Error(`${needed} is missing`);
    }
  }
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });

  const names = new Map();
  const write = (name, bytes) => {
    fs.writeFileSync(path.join(out, name), bytes);
    return name;
  };
  const read = (name) => {
    if (!byName.has(name)) {
      throw new Error(`${name} is missing`);
    }
    return fs.readFileSync(byName.get(name));
  };
  for (const [name, file] of byName) {
    if (kFixedNames.has(name) || name === 'manifest.webmanifest') {
      continue;
    }
    if (kJoined.has(name)) {
      const bytes = Buffer.concat(kJoined.get(name).flatMap((part) => [read(part), Buffer.from('\n')]));
      names.set(name, write(hashedName(name, bytes), bytes));
      continue;
    }
    if (name === kBundled) {
      const bytes = bundled(file);
      names.set(name, write(hashedName(name, bytes), bytes));
      continue;
    }
    if (kJoinedParts.has(name)) {
      continue;
    }
    if (name === 'LICENSE') {
      write(`LICENSE.${path.basename(path.dirname(file))}.txt`, fs.readFileSync(file));
      continue;
    }
    const bytes = fs.readFileSync(file);
    names.set(name, write(hashedName(name, bytes), bytes));
  }
  const manifest = renameReferences(fs.readFileSync(byName.get('manifest.webmanifest'), 'utf8'), names);
  names.set('manifest.webmanifest', write(hashedName('manifest.webmanifest', manifest), manifest));

  const page = renameReferences(fs.readFileSync(byName.get('index.html'), 'utf8'), names).replaceAll(
    '{{version}}',
    version,
  );
  write('index.html', page);

  // The service worker keeps the page and every file it loads; its cache is
  // named after all of them.
  const kept = ['./', ...[...names.values()].sort()];
  const cacheName = `ragozo-${hashOf(page + kept.join('\n'))}`;
  const worker = fs
    .readFileSync(byName.get('sw.js'), 'utf8')
    .replace(
      "'use strict';\n",
      `'use strict';\n\nconst kCacheName = ${JSON.stringify(cacheName)};\n` +
        `const kFiles = ${JSON.stringify(kept, null, 1)};\n`,
    );
  write('sw.js', worker);

  for (const name of fs.readdirSync(out)) {
    compressBeside(path.join(out, name));
  }
}

main();
