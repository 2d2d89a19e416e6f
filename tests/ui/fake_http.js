// A stand-in for an outside service (chat service, hosted service, Google, update feed) on
// 127.0.0.1, so browser tests never leave this machine. Each test gives it a handler; the server
// records every request it saw.
'use strict';

const http = require('node:http');

// handler(req) gets { method, path, query, headers, body (Buffer), json() } and returns
// { status, headers, body } (body: string, Buffer or a value sent as JSON) or a promise of one.
async function startFake(handler) {
  const requests = [];
  let current = handler;
  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', async () => {
      const url = new URL(req.url, 'http://127.0.0.1');
      const body = Buffer.concat(chunks);
      const seen = {
        method: req.method,
        path: url.pathname,
        query: Object.fromEntries(url.searchParams),
        headers: req.headers,
        body,
        text: () => body.toString('utf8'),
        json: () => JSON.parse(body.toString('utf8')),
      };
      requests.push(seen);
      let answer;
      try {
        answer = (await current(seen)) || { status: 404, body: 'not found' };
      } catch (e) {
        answer = { status: 500, body: String(e && e.message) };
      }
      let payload = answer.body === undefined ? '' : answer.body;
      const headers = { ...(answer.headers || {}) };
      if (typeof payload !== 'string' && !Buffer.isBuffer(payload)) {
        payload = JSON.stringify(payload);
        headers['Content-Type'] = headers['Content-Type'] || 'application/json';
      }
      res.writeHead(answer.status || 200, headers);
      res.end(payload);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: 'http://127.0.0.1:' + port,
    requests,
    // Replaces the handler, for a test that changes what the service answers.
    answer(next) {
      current = next;
    },
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

module.exports = { startFake };
