// A static file server for the built site, doing what a good web host does: the content types
// browsers insist on (WebAssembly, the app manifest), the precompressed .br or .gz beside a file
// when the browser takes it, ETags so a revisit or the offline copy's install costs a few small
// "not modified" answers, and no long-lived caching (file names stay the same from build to
// build; the service worker keeps the offline copy).
//
//   node StaticServer.mjs SITE [PORT]       serves SITE on http://127.0.0.1:PORT (default 8080)
// As a module: Serve(folder) on a free port; SetRoot() switches to another build in place,
// SetDown() answers every request with an error, as an unreachable host, and Sent() tells what went out.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
};

// The encoding of the precompressed file beside `file` that the browser takes (brotli first), or
// the plain file. "br;q=0" refuses brotli.
function Encoded(file, accept) {
  const taken = new Set();
  for (const part of accept.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']])
    if (taken.has(name) && fs.existsSync(file + suffix)) return { encoding: name, file: file + suffix };
  return { encoding: null, file };
}

export async function Serve(folder, port = 0) {
  let root = path.resolve(folder);
  let down = false;
  let sent = { requests: 0, refused: [], bytes: 0, encodings: {} };
  const server = http.createServer((request, response) => {
    if (down) {  // as a host that cannot be reached: nothing but an error, and the address noted
      sent.refused.push(request.url);
      response.writeHead(503, { 'Cache-Control': 'no-store' }).end();
      return;
    }
    ++sent.requests;
    if (process.env.SIGIL_WEB_VERBOSE)
      console.log(`  server: ${request.method} ${request.url} ${request.headers['if-none-match'] ? '(if changed)' : ''}`);
    // What goes over the wire: the status line and headers as written, then the body.
    response.on('finish', () => {
      sent.bytes += Buffer.byteLength(response._header || '') + (response.sentBody || 0);
    });
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const chosen = Encoded(file, String(request.headers['accept-encoding'] || ''));
    fs.readFile(chosen.file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const etag = `"${crypto.createHash('sha1').update(body).digest('base64url')}${chosen.encoding ? '-' + chosen.encoding : ''}"`;
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                        'ETag': etag, 'Vary': 'Accept-Encoding' };
      if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = body.length;
      const kind = chosen.encoding || 'identity';
      sent.encodings[kind] = (sent.encodings[kind] || 0) + 1;
      response.sentBody = request.method === 'HEAD' ? 0 : body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    SetRoot: (other) => { root = path.resolve(other); },
    SetDown: (yes) => {
      down = yes;
    },
    // What was sent since the last call: requests answered, the addresses refused, bytes and encodings.
    Sent: () => {
      const was = sent;
      sent = { requests: 0, refused: [], bytes: 0, encodings: {} };
      return was;
    },
    close: () => { server.closeAllConnections?.(); server.close(); },
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`serve: ${site || '(no folder given)'} holds no index.html: build it with scripts/web.sh`);
    process.exit(2);
  }
  const port = Number(process.argv[3] || 8080);
  if (!Number.isInteger(port) || port < 1 || port > 65535) {
    console.error(`serve: '${process.argv[3]}' is not a port number`);
    process.exit(2);
  }
  const server = await Serve(site, port);
  console.log(`serve: ${path.resolve(site)} on ${server.url}`);
}
