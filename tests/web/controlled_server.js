// The published folder served as tools/static_server.js serves it, through a
// front that a test can tell to fail a file, to hold its download back, or to
// stop answering altogether: failed downloads and offline use the same way in
// every browser engine, whatever its driver can do.
'use strict';

const http = require('http');

const { serveFolder } = require('../../tools/static_server');

async function serveControlled(folder) {
  const inner = await serveFolder(folder);
  const failing = new Map(); // pattern -> status
  const held = new Map(); // pattern -> { released: promise, release() }
  const served = [];
  const answer = async (request, response) => {
    served.push(request.url);
    for (const [pattern, status] of failing) {
      if (pattern.test(request.url)) {
        response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Failed\n');
        return;
      }
    }
    for (const [pattern, { released }] of held) {
      if (pattern.test(request.url)) {
        await released;
      }
    }
    const upstream = http.request(
      new URL(request.url, inner.url),
      { method: request.method, headers: request.headers },
      (reply) => {
        response.writeHead(reply.statusCode, reply.headers);
        reply.pipe(response);
      },
    );
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  };
  let server = null;
  const listen = (port) =>
    new Promise((resolve) => {
      server = http.createServer(answer);
      server.listen(port, '127.0.0.1', () => resolve(server.address().port));
    });
  const port = await listen(0);
  const stop = () =>
    new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    });
  return {
    url: `http://127.0.0.1:${port}/`,
    served,
    // Answers requests whose path matches `pattern` with `status`.
    fail(pattern, status = 404) {
      failing.set(pattern, status);
      return () => failing.delete(pattern);
    },
    // Holds back the answers to requests whose path matches `pattern` until
    // the returned function is called.
    hold(pattern) {
      let release;
      const released = new Promise((resolve) => {
        release = resolve;
      });
      held.set(pattern, { released, release });
      return () => {
        held.delete(pattern);
        release();
      };
    },
    // The host gone, and back at the same address.
    stop,
    start: () => listen(port),
    close: async () => {
      for (const { release } of held.values()) {
        release();
      }
      await stop().catch(() => {});
      await inner.close();
    },
  };
}

module.exports = { serveControlled };
