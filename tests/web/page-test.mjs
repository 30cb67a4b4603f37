// The game's page in headless Chromium, driven over the DevTools protocol (its pipe, so
// no extra package): the page loads, the bot plays one order (?autoplay=1), the outcome
// comes on the console, a picture of the finished plate is taken and compared with
// tests/web/finished-plate.png, then the page is reloaded and the progress must still
// be there. Frame times and the download size go to the log.
//
//   node tests/web/page-test.mjs PAGE_URL OUT_DIR [--update-reference | --look]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const [pageUrl, outDir, flag] = process.argv.slice(2);
if (!pageUrl || !outDir) {
  console.error('usage: node tests/web/page-test.mjs PAGE_URL OUT_DIR [--update-reference]');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const referencePath = path.join(here, 'finished-plate.png');
const craftTimeout = Number(process.env.VORALIND_WEB_TIMEOUT || 480) * 1000;
fs.mkdirSync(outDir, { recursive: true });

// The picture must match the reference this closely: on average within MeanTolerance
// per channel, and no more than OffShare of its pixels off by more than PixelTolerance.
// SwiftShader draws the same way run after run; the margin is for its rounding.
const MeanTolerance = 4;
const PixelTolerance = 40;
const OffShare = 0.02;

// ---- Chromium over --remote-debugging-pipe: JSON messages ended by NUL, fd 3 in, fd 4 out.
const profile = fs.mkdtempSync(path.join(outDir, 'profile-'));
const chromium = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--no-first-run', '--no-default-browser-check', '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
  '--autoplay-policy=no-user-gesture-required', '--window-size=540,960', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let chromiumLog = '';
chromium.stderr.on('data', d => { chromiumLog += d; });
const toBrowser = chromium.stdio[3];
const fromBrowser = chromium.stdio[4];

let nextId = 1;
const pending = new Map();
const listeners = [];
let buffered = Buffer.alloc(0);
fromBrowser.on('data', chunk => {
  buffered = Buffer.concat([buffered, chunk]);
  for (let end; (end = buffered.indexOf(0)) >= 0;) {
    const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
    buffered = buffered.subarray(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
    } else if (message.method) {
      for (const listen of listeners) listen(message);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

// ---- The page's console, line by line.
const lines = [];
let waiters = [];
listeners.push(message => {
  if (message.method === 'Runtime.consoleAPICalled') {
    const text = message.params.args.map(a => a.value ?? a.description ?? '').join(' ');
    lines.push(text);
    console.log(`  page: ${text}`);
    waiters = waiters.filter(w => !w(text));
  } else if (message.method === 'Runtime.exceptionThrown') {
    const text = 'exception: ' + JSON.stringify(message.params.exceptionDetails.exception?.description ??
                                                message.params.exceptionDetails.text);
    lines.push(text);
    console.log(`  page: ${text}`);
  }
});
// Resolves with the first console line (from `from` on) that the pattern matches.
function waitForLine(pattern, timeoutMs, from = 0) {
  const seen = lines.slice(from).find(l => pattern.test(l));
  if (seen) return Promise.resolve(seen);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no console line like ${pattern} within ${timeoutMs / 1000} s`)),
                             timeoutMs);
    waiters.push(text => {
      if (!pattern.test(text)) return false;
      clearTimeout(timer);
      resolve(text);
      return true;
    });
  });
}

// ---- PNG decoding (8-bit RGB/RGBA, not interlaced: what Chromium writes).
function decodePng(bytes) {
  let offset = 8;
  let width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('ascii', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (colourType !== 2 && colourType !== 6)) {
        throw new Error('unsupported PNG');
      }
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const channels = colourType === 6 ? 4 : 3;
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  const previous = Buffer.alloc(stride);
  const row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let p = line[i];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = p & 255;
    }
    row.copy(previous);
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) pixels[(y * width + x) * 4 + k] = row[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
  }
  return { width, height, pixels };
}

// A picture with something drawn: many colours, and light and dark far apart.
function describe(picture) {
  const colours = new Set();
  let sum = 0, sumSquares = 0;
  const n = picture.width * picture.height;
  for (let i = 0; i < n; ++i) {
    const r = picture.pixels[i * 4], g = picture.pixels[i * 4 + 1], b = picture.pixels[i * 4 + 2];
    colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    const l = 0.299 * r + 0.587 * g + 0.114 * b;
    sum += l;
    sumSquares += l * l;
  }
  const mean = sum / n;
  return { colours: colours.size, deviation: Math.sqrt(Math.max(0, sumSquares / n - mean * mean)) };
}

function compare(picture, reference) {
  if (picture.width !== reference.width || picture.height !== reference.height) {
    return { ok: false, why: `size ${picture.width}x${picture.height}, reference ${reference.width}x${reference.height}` };
  }
  let total = 0, off = 0;
  const n = picture.width * picture.height;
  for (let i = 0; i < n; ++i) {
    let worst = 0;
    for (let k = 0; k < 3; ++k) {
      const d = Math.abs(picture.pixels[i * 4 + k] - reference.pixels[i * 4 + k]);
      total += d;
      worst = Math.max(worst, d);
    }
    if (worst > PixelTolerance) ++off;
  }
  const mean = total / (n * 3);
  const share = off / n;
  return {
    ok: mean <= MeanTolerance && share <= OffShare,
    why: `mean difference ${mean.toFixed(2)} per channel (at most ${MeanTolerance}), ` +
         `${(share * 100).toFixed(2)}% of pixels off by more than ${PixelTolerance} (at most ${OffShare * 100}%)`,
  };
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

async function main() {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = (method, params) => send(method, params, sessionId);
  await page('Runtime.enable');
  await page('Page.enable');
  await page('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });

  const started = Date.now();
  const url = new URL(pageUrl);
  if (flag === '--look') {
    // Only a picture of the start screen, as a player first sees it (build-web/test/start.png).
    await page('Page.navigate', { url: url.href });
    await waitForLine(/^voralind: progress:/, 60000);
    await new Promise(resolve => setTimeout(resolve, 3000));
    const look = await page('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(outDir, 'start.png'), Buffer.from(look.data, 'base64'));
    return;
  }

  // 1. The bot plays one order.
  url.search = `?autoplay=1&seed=1&hold=1&draw-every=${process.env.VORALIND_WEB_DRAW_EVERY || 4}`;
  await page('Page.navigate', { url: url.href });
  const first = await waitForLine(/^voralind: progress:/, 60000);
  check(true, `the page loaded in ${((Date.now() - started) / 1000).toFixed(1)} s: ${first}`);

  try {
    await waitForLine(/the finished plate is on show/, craftTimeout);
  } catch (error) {
    // What the page shows instead, to see where the bot got to.
    const stuck = await page('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(outDir, 'timed-out.png'), Buffer.from(stuck.data, 'base64'));
    throw new Error(`${error.message} (the page then: ${path.join(outDir, 'timed-out.png')})`);
  }
  const shot = await page('Page.captureScreenshot', { format: 'png' });
  const shotPath = path.join(outDir, 'finished-plate.png');
  fs.writeFileSync(shotPath, Buffer.from(shot.data, 'base64'));
  await page('Runtime.evaluate', { expression: 'window.voralindResume && window.voralindResume()' });
  const outcome = await waitForLine(/^Craft 1 of 1: /, 120000);
  check(/ finished, /.test(outcome), `the bot finished the order: ${outcome}`);
  await waitForLine(/^voralind: frame times of the craft/, 10000);
  await waitForLine(/^voralind: autoplay done/, 10000);
  const afterCraft = await waitForLine(/^voralind: progress:/, 10000, lines.indexOf(outcome));

  // 2. The finished plate on screen.
  const picture = decodePng(fs.readFileSync(shotPath));
  const seen = describe(picture);
  check(seen.colours >= 200 && seen.deviation >= 12,
        `the picture is not blank: ${seen.colours} colours, brightness deviation ${seen.deviation.toFixed(1)}`);
  if (flag === '--update-reference') {
    fs.copyFileSync(shotPath, referencePath);
    console.log(`reference written: ${referencePath}`);
  } else if (!fs.existsSync(referencePath)) {
    check(false, `there is a reference picture ${referencePath} (--update-reference writes it)`);
  } else {
    const result = compare(picture, decodePng(fs.readFileSync(referencePath)));
    check(result.ok, `the picture matches the reference: ${result.why} (picture: ${shotPath})`);
  }

  // 3. The saves are in the browser's storage; a reload brings the progress back.
  const synced = Date.now();
  for (;;) {
    const r = await page('Runtime.evaluate', {
      expression: 'Module.voralindSavesSynced > 0 && !Module.voralindSavesPending()', returnByValue: true });
    if (r.result.value) break;
    if (Date.now() - synced > 20000) throw new Error('the saves were not stored within 20 s');
    await new Promise(resolve => setTimeout(resolve, 200));
  }
  const beforeReload = lines.length;
  url.search = '';
  await page('Page.navigate', { url: url.href });
  const reloaded = await waitForLine(/^voralind: progress:/, 60000, beforeReload);
  const finishedAfter = Number(/(\d+) orders finished/.exec(afterCraft)[1]);
  check(finishedAfter >= 1, `the craft counted: ${afterCraft}`);
  check(reloaded === afterCraft, `the progress survived the reload: ${reloaded}`);

  // 4. For the record: the download and a few seconds of the player's frames.
  let bytes = 0;
  const pageDir = process.env.VORALIND_PAGE_DIR;
  for (const name of ['voralind.html', 'voralind.js', 'voralind.wasm', 'voralind.data']) {
    if (pageDir && fs.existsSync(path.join(pageDir, name))) bytes += fs.statSync(path.join(pageDir, name)).size;
  }
  if (bytes > 0) console.log(`download: ${(bytes / 1048576).toFixed(1)} MiB (html, js, wasm, data)`);
  console.log(`web test: ${((Date.now() - started) / 1000).toFixed(0)} s in the browser`);
}

const watchdog = setTimeout(() => { console.error('web test: timed out'); finish(1); }, craftTimeout + 240000);
function finish(code) {
  clearTimeout(watchdog);
  chromium.once('exit', () => {
    fs.rmSync(profile, { recursive: true, force: true });
    process.exit(code);
  });
  chromium.kill();
}
main().then(() => {
  if (failures.length) {
    console.error(`web test: ${failures.length} check(s) failed`);
    finish(1);
  }
  console.log('web test: passed');
  finish(0);
}, error => {
  console.error(`web test: ${error.message}`);
  if (chromiumLog) console.error(chromiumLog.split('\n').slice(-20).join('\n'));
  finish(1);
});
