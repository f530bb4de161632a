// Serves a folder of static files on 127.0.0.1, as a host of the published
// page would: the content types the page needs (application/wasm among them),
// the precompressed .br or .gz copy when the browser accepts it, the page's
// Content-Security-Policy, and files with a hash in their names kept by the
// browser for good. Used by `make serve`, the page's tests and its benchmark.
// Usage: node static_server.js FOLDER [PORT]
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
const kHashed = /\.[0-9a-f]{10}\.[a-z]+$/;

function readable(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// The file to send for a request: the precompressed copy the browser takes,
// or the file itself.
function choose(file, acceptEncoding) {
  for (const [encoding, suffix] of [
    ['br', '.br'],
    ['gzip', '.gz'],
  ]) {
    if (new RegExp(`\\b${encoding}\\b`).test(acceptEncoding) && readable(file + suffix)) {
      return { file: file + suffix, encoding };
    }
  }
  return { file, encoding: null };
}

// Resolves to { url, served, close() } once the server listens; `served`
// lists the paths of the requests answered. `port` 0 takes a free one.
function serveFolder(folder, port = 0) {
  const root = path.resolve(folder);
  const served = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    served.push(name);
    const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (!readable(file)) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    const chosen = choose(file, request.headers['accept-encoding'] || '');
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Security-Policy': kPolicy,
      'Cache-Control': kHashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    if (chosen.encoding) {
      headers['Content-Encoding'] = chosen.encoding;
    }
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(chosen.file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        served,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}

module.exports = { serveFolder };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node static_server.js FOLDER [PORT]');
    process.exit(2);
  }
  serveFolder(folder, Number(port || 8000)).then(({ url }) => {
    console.log(`Serving ${folder} at ${url} (Ctrl+C stops)`);
  });
}
