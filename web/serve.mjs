// A static server of one folder (build/web), for scripts/web.sh and the page's test. Files only:
// no listing, nothing outside the folder. Files named by their content's hash (skein.0123abcd4567.wasm)
// are cached for a year; the others (the page, the service worker, the manifest) are revalidated
// on every use, by ETag and Last-Modified (304 when unchanged). Compressible files go out
// brotli- or gzip-compressed when the browser accepts it (compressed once per file version).
//   node web/serve.mjs FOLDER [--host ADDRESS] [--port N]
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;
const encoders = {
  br: (bytes) => brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }),
  gzip: (bytes) => gzipSync(bytes, { level: 9 }),
};

// The encoding to send: brotli before gzip, when the request accepts it (and not as q=0).
function encodingFor(accepted = '') {
  const offered = new Map(accepted.split(',').map((part) => {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    return [name, q ? Number(q[1]) : 1];
  }));
  return ['br', 'gzip'].find((name) => (offered.get(name) ?? offered.get('*') ?? 0) > 0);
}

// Serves `folder` on host:port (port 0: any free one); resolves to the server and its URL.
export async function startServer(folder, host = '127.0.0.1', port = 0) {
  const root = path.resolve(folder);
  const versions = new Map();  // file -> {mtimeMs, etag, raw, br, gzip}
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://localhost');
      const relative = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
      const file = path.resolve(root, relative);
      const type = types[path.extname(file)];
      if (!file.startsWith(root + path.sep) || !type || (request.method !== 'GET' && request.method !== 'HEAD')) {
        response.writeHead(404).end();
        return;
      }
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      let version = versions.get(file);
      if (!version || version.mtimeMs !== info.mtimeMs) {
        const raw = await readFile(file);
        version = { mtimeMs: info.mtimeMs, raw, etag: `"${createHash('sha256').update(raw).digest('hex').slice(0, 20)}"` };
        versions.set(file, version);
      }
      const headers = {
        'Content-Type': type,
        'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        ETag: version.etag,
        'Last-Modified': new Date(Math.floor(info.mtimeMs / 1000) * 1000).toUTCString(),
        Vary: 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      const since = Date.parse(request.headers['if-modified-since'] || '');
      const unchanged = request.headers['if-none-match']
        ? request.headers['if-none-match'].split(',').some((tag) => tag.trim().replace(/^W\//, '') === version.etag)
        : since >= Math.floor(info.mtimeMs / 1000) * 1000;
      if (unchanged) {
        response.writeHead(304, headers).end();
        return;
      }
      let body = version.raw;
      const encoding = type === 'image/png' ? undefined : encodingFor(request.headers['accept-encoding']);
      if (encoding) {
        version[encoding] ??= encoders[encoding](version.raw);
        body = version[encoding];
        headers['Content-Encoding'] = encoding;
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      if (!response.headersSent) response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  return { server, url: `http://${shown}:${address.port}/` };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const folder = args[0];
  const port = Number(option('--port', '8080'));
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs FOLDER [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  const { url } = await startServer(folder, option('--host', '127.0.0.1'), port);
  console.log(`Skein Runner is served at ${url} (Ctrl+C stops)`);
}
