// Packs the browser build into a static site: the linked game (sigilcast.js, .wasm), the game's
// files in one sigilcast.data, fonts cut down to the letters the game's texts use, the page, its
// app manifest and icons, and a service worker that keeps a copy of all of it for offline play
// under a version made from the files' contents. Each file also gets .br and .gz beside it, for
// hosts that serve precompressed files; SITE-sizes.json beside the folder lists every size.
//
//   node scripts/web-site.mjs --linked DIR --site DIR [--assets DIR] [--no-compress]
// The assets folder defaults to the project's assets/; the site folder is emptied first.
// --no-compress leaves out the .br and .gz files (a quick second build for the browser test).
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const shell = path.join(root, 'app/web/shell');

function Option(name, fallback) {
  const at = process.argv.indexOf(name);
  if (at < 0) {
    if (fallback === undefined) Fail(`${name} is missing (usage: --linked DIR --site DIR [--assets DIR])`);
    return fallback;
  }
  return path.resolve(process.argv[at + 1]);
}

function Fail(why) {
  console.error(`web-site: ${why}`);
  process.exit(1);
}

const linked = Option('--linked');
const site = Option('--site');
const assets = Option('--assets', path.join(root, 'assets'));
const systemFonts = process.env.SIGIL_FONTS || '/usr/share/fonts/truetype/dejavu';
const python = process.env.SIGIL_PYTHON || '/usr/bin/python3';

// Every file under `folder`, as paths relative to it, in name order.
function Walk(folder, prefix = '') {
  return fs.readdirSync(path.join(folder, prefix), { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))
    .flatMap((e) => (e.isDirectory() ? Walk(folder, path.join(prefix, e.name)) : [path.join(prefix, e.name)]));
}

// The letters the game can show: every character of every string in the scenes, templates and
// level files, and of every string literal in the game's code, plus digits and the marks numbers
// are written with at run time. A new text anywhere there brings its letters along.
function GameLetters() {
  const letters = new Set('0123456789 %+-.,:/()'.split(''));
  const add = (text) => { for (const c of text) if (c >= ' ') letters.add(c); };
  const addJson = (value) => {
    if (typeof value === 'string') add(value);
    else if (Array.isArray(value)) value.forEach(addJson);
    else if (value && typeof value === 'object') Object.values(value).forEach(addJson);
  };
  for (const folder of ['scenes', 'prefabs', 'levels', 'controllers']) {
    const dir = path.join(assets, folder);
    if (!fs.existsSync(dir)) continue;
    for (const f of Walk(dir).filter((f) => f.endsWith('.json'))) {
      const file = path.join(dir, f);
      try {
        addJson(JSON.parse(fs.readFileSync(file, 'utf8')));
      } catch (error) {
        Fail(`${file}: not JSON (${error.message})`);
      }
    }
  }
  const game = path.join(root, 'game');
  for (const f of Walk(game).filter((f) => /\.(cpp|h)$/.test(f))) {
    const code = fs.readFileSync(path.join(game, f), 'utf8');
    for (const m of code.matchAll(/"((?:[^"\\\n]|\\.)*)"/g)) add(m[1]);
  }
  return [...letters].sort().join('');
}

// The two faces the renderer bakes, cut down to `letters`: no hinting (the atlas does not use it)
// and no layout tables.
function SubsetFonts(letters, into) {
  fs.mkdirSync(into, { recursive: true });
  const textFile = path.join(into, 'letters.txt');
  fs.writeFileSync(textFile, letters);
  for (const face of ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf']) {
    const from = path.join(systemFonts, face);
    if (!fs.existsSync(from)) Fail(`${from} is missing (Debian's fonts-dejavu-core)`);
    try {
      execFileSync(python, ['-m', 'fontTools.subset', from, `--text-file=${textFile}`, `--output-file=${path.join(into, face)}`,
                            '--no-hinting', '--layout-features=', '--name-IDs=*', '--notdef-outline', '--recalc-bounds'],
                   { stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      Fail(`cutting ${from} down failed (${python} with Debian's python3-fonttools): ${error.stderr || error.message}`);
    }
  }
  fs.rmSync(textFile);
}

// sigilcast.data: a 4-byte little-endian length, a JSON table [[path, offset, length], ...], then
// the files' bytes one after another (offsets count from the end of the table).
function PackData(entries) {
  const table = [];
  const bodies = [];
  let offset = 0;
  for (const [to, from] of entries) {
    const body = fs.readFileSync(from);
    table.push([to, offset, body.length]);
    bodies.push(body);
    offset += body.length;
  }
  const head = Buffer.from(JSON.stringify(table));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(head.length);
  return Buffer.concat([length, head, ...bodies]);
}

for (const f of ['sigilcast.js', 'sigilcast.wasm'])
  if (!fs.existsSync(path.join(linked, f))) Fail(`${path.join(linked, f)} is missing: link the game first`);
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });
const work = path.join(site, '..', path.basename(site) + '-work');
fs.rmSync(work, { recursive: true, force: true });

const letters = GameLetters();
SubsetFonts(letters, path.join(work, 'fonts'));
const entries = [];
for (const folder of ['scenes', 'prefabs', 'controllers', 'Resources'])
  for (const f of Walk(path.join(assets, folder))) entries.push([`/assets/${folder}/${f}`, path.join(assets, folder, f)]);
for (const face of ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'])
  entries.push([`/assets/fonts/${face}`, path.join(work, 'fonts', face)]);
const files = {
  'sigilcast.js': fs.readFileSync(path.join(linked, 'sigilcast.js')),
  'sigilcast.wasm': fs.readFileSync(path.join(linked, 'sigilcast.wasm')),
  'sigilcast.data': PackData(entries),
  'manifest.webmanifest': fs.readFileSync(path.join(shell, 'manifest.webmanifest')),
};
for (const icon of fs.readdirSync(path.join(shell, 'icons')).filter((f) => f.endsWith('.png')).sort())
  files[`icons/${icon}`] = fs.readFileSync(path.join(shell, 'icons', icon));
try {
  JSON.parse(files['manifest.webmanifest']);
} catch (error) {
  Fail(`app/web/shell/manifest.webmanifest: not JSON (${error.message})`);
}

// The page knows how much it is going to download (its progress bar) and which version it is.
const page = fs.readFileSync(path.join(shell, 'index.html'), 'utf8');
const versionOf = (named) => {
  const h = crypto.createHash('sha256');
  for (const [name, body] of Object.entries(named).sort()) h.update(`${name}\0${body.length}\0`).update(body);
  return h.digest('hex').slice(0, 16);
};
const sizes = { 'sigilcast.js': files['sigilcast.js'].length, 'sigilcast.wasm': files['sigilcast.wasm'].length,
                'sigilcast.data': files['sigilcast.data'].length };
const version = versionOf({ ...files, 'index.html': Buffer.from(page),
                            'sw.js': fs.readFileSync(path.join(shell, 'sw.js')) });
files['index.html'] = Buffer.from(page.replace('{{BUILD}}', JSON.stringify({ version, sizes })));
// The offline copy holds what a visit loads; the big icon is for the home screen and the splash,
// which the browser keeps itself once the game is installed.
const cached = ['./', ...Object.keys(files).filter((f) => f !== 'index.html' && f !== 'icons/icon-512.png')];
files['sw.js'] = Buffer.from(fs.readFileSync(path.join(shell, 'sw.js'), 'utf8')
  .replace('{{VERSION}}', JSON.stringify(version)).replace('{{FILES}}', JSON.stringify(cached)));

// Not in the offline copy: the page asks for it on every visit with the network, to find a newer build.
files['build.json'] = Buffer.from(JSON.stringify({ version }) + '\n');

const report = [];
for (const [name, body] of Object.entries(files)) {
  const file = path.join(site, name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, body);
  const row = { name, raw: body.length };
  if (!name.endsWith('.png') && !process.argv.includes('--no-compress')) {  // PNGs are compressed already
    const gz = zlib.gzipSync(body, { level: 9 });
    const br = zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
    fs.writeFileSync(file + '.gz', gz);
    fs.writeFileSync(file + '.br', br);
    Object.assign(row, { gzip: gz.length, brotli: br.length });
  }
  report.push(row);
}
fs.rmSync(work, { recursive: true, force: true });
fs.writeFileSync(`${site}-sizes.json`, JSON.stringify({ version, letters, files: report }, null, 1) + '\n');

const kb = (n) => (n === undefined ? '-' : (n / 1024).toFixed(1));
console.log(`web-site: version ${version}, fonts cut to ${[...letters].length} letters`);
console.log('web-site: file                     raw KB    gzip KB  brotli KB');
for (const r of report)
  console.log(`web-site: ${r.name.padEnd(22)} ${kb(r.raw).padStart(8)} ${kb(r.gzip).padStart(10)} ${kb(r.brotli).padStart(10)}`);
const sum = (k) => report.reduce((s, r) => s + (r[k] ?? r.raw), 0);
console.log(`web-site: ${'all'.padEnd(22)} ${kb(sum('raw')).padStart(8)} ${kb(sum('gzip')).padStart(10)} ${kb(sum('brotli')).padStart(10)}`);
