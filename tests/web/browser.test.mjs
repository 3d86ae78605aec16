// The browser edition in a real browser: Debian's chromium, headless, driven by puppeteer-core,
// on the built site served from 127.0.0.1. Checks what a person sees and what stays on drive C:
// the picker, a new learner kept across a reload, a set practised in the tutor with the words the
// voice says, the canvas against the desktop's headless screenshot of the same screen, the score
// record against the desktop's for the same keys and clock, drive C through a .zip, and Ctrl+V
// bringing the browser's clipboard into the menu.
//
// LEXI_WEB_SITE: the built site (scripts/build-web.sh OUT_DIR); LEXI_BUILD_DIR: the desktop build
// holding `lexi`; LEXI_CHROMIUM: the browser (/usr/bin/chromium).
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const site = path.resolve(process.env.LEXI_WEB_SITE || 'build-web/site');
const desktopLexi = path.resolve(process.env.LEXI_BUILD_DIR || 'build', 'lexi');
const chromium = process.env.LEXI_CHROMIUM || '/usr/bin/chromium';
const CLOCK = '2026-01-05 10:00:00';
// The canvas's box: 1280 wide, so that the text screen's 640 columns are a whole multiple.
const VIEWPORT = {width: 1280, height: 1100};
const PICKER = 'Who is practising today?';

let server;
let origin;
let browser;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'lexi-web-'));

// ----- a static server of the site, as any web server would serve it
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.css': 'text/css', '.png': 'image/png', '.svg': 'image/svg+xml',
               '.webmanifest': 'application/manifest+json'};
function serve(root) {
  return http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) file = root;
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      response.end(bytes);
    });
  });
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'lexivant.wasm')), `no built site in ${site}`);
  server = serve(site);
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(scratch, {recursive: true, force: true});
});

// ----- the page
async function openPage(context, query = '') {
  const page = await context.newPage();
  await page.setViewport(VIEWPORT);
  // What the voice says, heard by the test instead of a loudspeaker.
  await page.evaluateOnNewDocument(() => {
    window.spoken = [];
    if (typeof speechSynthesis !== 'undefined') {
      speechSynthesis.speak = utterance => window.spoken.push(utterance.text);
    }
  });
  page.on('pageerror', error => console.log('page error:', error.message));
  await page.goto(`${origin}/index.html${query}`);
  return page;
}
const screenText = page => page.evaluate(() => window.lexivant ? window.lexivant.screenText() : '');
async function until(page, text, timeoutMs = 20000) {
  const start = Date.now();
  for (;;) {
    const shown = await screenText(page);
    if (shown.includes(text)) return shown;
    if (Date.now() - start > timeoutMs) {
      assert.fail(`"${text}" did not show; the screen:\n${shown}`);
    }
    await new Promise(resolve => setTimeout(resolve, 25));
  }
}
async function press(page, key) {
  await page.keyboard.press(key);
}
async function type(page, text) {
  await page.keyboard.type(text, {delay: 150});
}
const readDriveFile = (page, name) => page.evaluate(n => window.lexivant.readFile(n), name);

// ----- the desktop build, headless, on a data folder of its own
function runDesktop(keys, home, extra = []) {
  execFileSync(desktopLexi, ['--headless', '--clock', CLOCK, '--keys', keys, ...extra], {
    env: {...process.env, XDG_DATA_HOME: home, HOME: home},
    stdio: 'pipe',
  });
}

// ----- PNG files, as far as the two kinds here need: 8-bit palette, RGB and RGBA
function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, type = 0, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'only 8-bit PNGs');
      type = body[9];
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = {2: 3, 3: 1, 6: 4}[type];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      rows[y * stride + x] = (value + predicted) & 0xFF;
    }
  }
  const rgb = (x, y) => {
    const i = (y * width + x) * channels;
    if (type === 3) {
      const p = rows[i] * 3;
      return [palette[p], palette[p + 1], palette[p + 2]];
    }
    return [rows[i], rows[i + 1], rows[i + 2]];
  };
  return {width, height, rgb};
}

// ----- the learner's way through the menu and a set of the tutor, by the words the voice says
async function addLearner(page, name) {
  await until(page, PICKER);
  await press(page, 'F2');
  await until(page, 'name');
  await type(page, name);
  await press(page, 'Enter');
  await until(page, name);
}

test('the picker shows on a first visit, with a new data folder', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  const shown = await until(page, PICKER);
  assert.match(shown, /There are no learners yet\./);
  assert.match(shown, /F2=New Learner/);
  assert.equal(shown.split('\n').length, 25);
  const firstScreenMs = await page.evaluate(() => window.lexivant.firstScreenMs());
  console.log(`# first screen ${Math.round(firstScreenMs)} ms after the page started`);
  // Seeded like a new data folder on the desktop: the DEFAULT record and the bundled lists.
  const names = await page.evaluate(() => window.lexivant.driveFileNames());
  assert.ok(names.includes('DEFAULT.CFG'), names.join(' '));
  assert.ok(names.includes('DEMO.LST'), names.join(' '));
  await context.close();
});

test('a learner added with F2 is still there after a reload', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await addLearner(page, 'Mia');
  const shown = await until(page, '1 learner');
  assert.match(shown, /Mia/);
  await page.evaluate(() => window.lexivant.driveSaved());
  await page.reload();
  const again = await until(page, '1 learner');
  assert.match(again, /Mia/);
  await context.close();
});

test('the canvas shows the same pixels as the desktop\'s headless screenshot', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await addLearner(page, 'Mia');
  await until(page, '1 learner');
  // The text cursor blinks: wait for the screen to settle, then shoot while the blink is on
  // the same phase as the desktop's dump (which is drawn with the blink on).
  const canvas = await page.$('#canvas');
  const box = await canvas.boundingBox();
  const home = fs.mkdtempSync(path.join(scratch, 'shot-'));
  const png = path.join(home, 'picker.png');
  runDesktop(`F2 "Mia" ENTER UNTIL "1 learner" SNAP F10 UNTIL "Y/N" Y`, home,
             ['--screenshot', png]);
  const expected = decodePng(fs.readFileSync(path.join(home, 'picker-1.png')));
  const area = {w: 0, h: 0, x: 0, y: 0};
  const width = Math.round(box.width), height = Math.round(box.height);
  if (width * 3 <= height * 4) {
    area.w = width;
    area.h = Math.floor(width * 3 / 4);
  } else {
    area.h = height;
    area.w = Math.floor(height * 4 / 3);
  }
  area.x = Math.floor((width - area.w) / 2);
  area.y = Math.floor((height - area.h) / 2);
  let best = null;
  for (let attempt = 0; attempt < 8 && !(best && best.differ === 0); ++attempt) {
    const shot = decodePng(Buffer.from(await canvas.screenshot({type: 'png'})));
    assert.equal(shot.width, width);
    let differ = 0;
    let first = '';
    // The centre of each enlarged pixel is never blended with a neighbour (whole multiples of
    // at least two across and down), so it must be the very colour.
    for (let y = 0; y < expected.height; ++y) {
      for (let x = 0; x < expected.width; ++x) {
        const sx = area.x + Math.floor((x + 0.5) * area.w / expected.width);
        const sy = area.y + Math.floor((y + 0.5) * area.h / expected.height);
        const want = expected.rgb(x, y), got = shot.rgb(sx, sy);
        if (want[0] !== got[0] || want[1] !== got[1] || want[2] !== got[2]) {
          if (!differ) first = `(${x},${y}) wants ${want} and shows ${got}`;
          ++differ;
        }
      }
    }
    if (!best || differ < best.differ) best = {differ, first};
    // A difference can only be the blinking cursor caught in its other phase.
    await new Promise(resolve => setTimeout(resolve, 150));
  }
  assert.equal(best.differ, 0, `pixels differ from the desktop's, first ${best.first}`);
  // Black bars beside the 4:3 picture.
  const shot = decodePng(Buffer.from(await canvas.screenshot({type: 'png'})));
  if (area.y > 0) assert.deepEqual(shot.rgb(width >> 1, 0), [0, 0, 0]);
  if (area.x > 0) assert.deepEqual(shot.rgb(0, height >> 1), [0, 0, 0]);
  await context.close();
});

test('1 starts the tutor, and a set is practised with the words the voice says', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await addLearner(page, 'Ada');
  await until(page, '1 learner');
  await press(page, 'Enter');
  await until(page, 'Hello, Ada!');
  await press(page, '1');
  await until(page, '(Press A Key)');
  await press(page, 'Enter');
  // The tutor takes the set's number once its title has played: type it until it shows.
  let shown = await until(page, 'Choose from');
  for (let tries = 0; !/Choose from 1 to \d+: +1/.test(shown); ++tries) {
    assert.ok(tries < 40, `the set's number was not taken:\n${shown}`);
    await type(page, '1');
    await new Promise(resolve => setTimeout(resolve, 150));
    shown = await screenText(page);
  }
  await press(page, 'Enter');
  // The list of the set's words takes keys once it has been drawn (the scripts' WAIT 10).
  await until(page, 'ENTER=Accept');
  await new Promise(resolve => setTimeout(resolve, 800));
  await press(page, 'Enter');
  // Each word: shown or said, asked for, answered, praised; the screen says what comes next.
  const answered = new Set();
  let pressedOn = '';
  const deadline = Date.now() + 120000;
  for (;;) {
    assert.ok(Date.now() < deadline, `the set did not end:\n${shown}`);
    await new Promise(resolve => setTimeout(resolve, 100));
    shown = await screenText(page);
    if (shown.includes('Your grade is')) break;
    const asked = /#(\d+) of \d+/.exec(shown);
    if (asked && /Try To Spell It|Press Spacebar To View/.test(shown) && !answered.has(asked[1])) {
      // The last text the voice said (with the word shown, or at the question) begins with it.
      const spoken = await page.evaluate(() => window.spoken.slice());
      if (!spoken.length) continue;
      answered.add(asked[1]);
      await page.evaluate(() => { window.spoken = []; });
      await type(page, spoken[spoken.length - 1].split(/[ ,.]/)[0]);
      await press(page, 'Enter');
      continue;
    }
    assert.doesNotMatch(shown, /We need work on that one|try again/);
    if (shown.includes('(Press A Key)') && shown !== pressedOn) {
      pressedOn = shown;
      await press(page, 'Enter');
    }
  }
  assert.ok(answered.size > 0, 'no word was asked for');
  // The tutor's tunes and clicks reached the sound device.
  assert.ok(await page.evaluate(() => window.lexivant.soundsPlayed()) > 0, 'no sound was played');
  shown = await until(page, 'Your grade is', 30000);
  assert.match(shown, /Your grade is/);
  await context.close();
});

// The words of set 1 of the bundled list that a new learner starts on: its "(1)" line.
function setOneWords() {
  const list = fs.readFileSync(new URL('../../demo/DEMO.LST', import.meta.url), 'latin1');
  return /^\(1\)(.*)$/m.exec(list)[1].trim().split(/\s+/);
}

test('a set practised on the page writes the same files as the desktop, for the same keys and clock',
     async () => {
  const words = setOneWords();
  const n = words.length;
  // A new learner in Test mode, one set with the first word wrong at the first go, and out.
  let keys = 'F2 "Zoe" ENTER UNTIL "1 learner" ENTER UNTIL "Hello, Zoe!" ' +
             '7 UNTIL "Settings for Zoe" RIGHT ESC UNTIL "Save changes" Y UNTIL "Hello, Zoe!" ' +
             '1 UNTIL "(Press A Key)" ENTER UNTIL "Choose from" WAIT 40 1 ENTER ' +
             'UNTIL "ENTER=Accept" WAIT 10 ENTER ';
  keys += `UNTIL "#1 of ${n}" "x${words[0]}" ENTER UNTIL "Try to spell it again" "${words[0]}" ENTER ` +
          'UNTIL "(Press A Key)" ENTER ';
  for (let k = 1; k < n; ++k) {
    keys += `UNTIL "#${k + 1} of ${n}" "${words[k]}" ENTER UNTIL "(Press A Key)" ENTER `;
  }
  keys += 'UNTIL "Your grade is" ENTER UNTIL "problem word." ESC UNTIL "Choose from" WAIT 40 F10 ' +
          'UNTIL "Y/N" y UNTIL "Hello, Zoe!" ESC UNTIL "1 learner" F10 UNTIL "Y/N" Y';

  const home = fs.mkdtempSync(path.join(scratch, 'same-'));
  runDesktop(keys, home, ['--speech-clip-seconds', '0.5']);
  const folder = path.join(home, 'lexivant');

  const context = await browser.createBrowserContext();
  const query = new URLSearchParams({clock: CLOCK, keys, 'speech-clip-seconds': '0.5'});
  const page = await openPage(context, '?headless&' + query.toString());
  const start = Date.now();
  while ((await page.evaluate(() => window.lexivant.ended())) === null) {
    assert.ok(Date.now() - start < 60000, `the page's run did not end:\n${await screenText(page)}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  assert.equal(await page.evaluate(() => window.lexivant.ended()), 0, await screenText(page));

  const dat = await readDriveFile(page, 'ZOE.DAT');
  assert.ok(dat, 'the page wrote no ZOE.DAT');
  assert.deepEqual(Buffer.from(dat), fs.readFileSync(path.join(folder, 'ZOE.DAT')));
  // And every other file of drive C, byte for byte.
  const names = (await page.evaluate(() => window.lexivant.driveFileNames())).sort();
  const desktopNames = fs.readdirSync(folder).filter(n => !n.startsWith('.')).sort();
  assert.deepEqual(names, desktopNames);
  for (const name of names) {
    assert.deepEqual(Buffer.from(await readDriveFile(page, name)),
                     fs.readFileSync(path.join(folder, name)), name);
  }
  await context.close();
});

// A zip as another program would make it: deflated entries inside the data folder's own name.
function zipOfFolder(folder, zipPath) {
  execFileSync('python3', ['-c', `
import os, sys, zipfile
folder, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for name in sorted(os.listdir(folder)):
        if not name.startswith('.'):
            z.write(os.path.join(folder, name), 'lexivant/' + name)
`, folder, zipPath]);
}

test('drive C goes down as a .zip that other programs read, and a .zip comes up onto it',
     async () => {
  // A learner made on the desktop, carried to the page in a deflated .zip.
  const home = fs.mkdtempSync(path.join(scratch, 'zip-'));
  runDesktop('F2 "Ben" ENTER UNTIL "1 learner" F10 UNTIL "Y/N" Y', home);
  const upload = path.join(home, 'from-desktop.zip');
  zipOfFolder(path.join(home, 'lexivant'), upload);

  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await addLearner(page, 'Mia');
  await until(page, '1 learner');
  page.on('dialog', dialog => dialog.accept());
  const input = await page.$('#upload');
  await Promise.all([page.waitForNavigation(), input.uploadFile(upload)]);
  const shown = await until(page, '2 learners');
  assert.match(shown, /Ben/);
  assert.match(shown, /Mia/);
  assert.deepEqual(Buffer.from(await readDriveFile(page, 'BEN.CFG')),
                   fs.readFileSync(path.join(home, 'lexivant', 'BEN.CFG')));

  // What the page hands down: every file of drive C, checked by another program's reader.
  const bytes = await page.evaluate(async () => {
    await window.lexivant.driveSaved();
    return Array.from(new Uint8Array(await window.lexivant.makeZip().arrayBuffer()));
  });
  const download = path.join(home, 'drive-c.zip');
  fs.writeFileSync(download, Buffer.from(bytes));
  const listed = execFileSync('python3', ['-c', `
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
bad = z.testzip()
if bad: sys.exit('damaged: ' + bad)
print('\\n'.join(sorted(z.namelist())))
`, download]).toString().trim().split('\n');
  const names = (await page.evaluate(() => window.lexivant.driveFileNames())).sort();
  assert.deepEqual(listed, names);
  assert.ok(names.includes('BEN.CFG') && names.includes('MIA.CFG'), names.join(' '));

  // A file that is no zip is refused with a reason, and drive C stays as it was.
  const notZip = path.join(home, 'notes.zip');
  fs.writeFileSync(notZip, 'these are notes, not a zip');
  await (await page.$('#upload')).uploadFile(notZip);
  await page.waitForFunction(() => /not a \.zip file/.test(document.getElementById('notice').textContent));
  assert.match(await screenText(page), /2 learners/);
  await context.close();
});

test('once loaded, the site starts again without a network', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await addLearner(page, 'Ivy');
  await until(page, '1 learner');
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    await window.lexivant.driveSaved();
  });
  await page.setOfflineMode(true);
  await page.reload();
  const shown = await until(page, '1 learner');
  assert.match(shown, /Ivy/);
  await context.close();
});

test('a click on a key named in the bottom line acts as that key, and one on the bars does nothing',
     async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await addLearner(page, 'Mia');
  await until(page, '1 learner');
  const box = await (await page.$('#canvas')).boundingBox();
  const width = Math.round(box.width), height = Math.round(box.height);
  const areaW = Math.min(width, Math.floor(height * 4 / 3));
  const areaH = Math.floor(areaW * 3 / 4);
  const cell = (column, row) => ({  // the centre of a 1-based text cell, in page pixels
    x: box.x + Math.floor((width - areaW) / 2) + (column - 0.5) * areaW / 80,
    y: box.y + Math.floor((height - areaH) / 2) + (row - 0.5) * areaH / 25,
  });
  const lines = (await screenText(page)).split('\n');
  const column = lines[24].indexOf('F2=New Learner') + 1;
  assert.ok(column > 0, lines[24]);
  const at = cell(column + 2, 25);
  await page.mouse.click(at.x, at.y);
  const shown = await until(page, 'name');
  assert.doesNotMatch(shown, /Who is practising today\?/);
  // A click on the black bars is nobody's: nothing happens.
  await press(page, 'Escape');
  await until(page, PICKER);
  await page.mouse.click(box.x + 2, box.y + 2);
  await new Promise(resolve => setTimeout(resolve, 300));
  assert.match(await screenText(page), /Who is practising today\?/);
  await context.close();
});

test('Ctrl+V pastes the clipboard into a line of text: its first line, accents kept', async () => {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await openPage(context);
  await until(page, PICKER);
  await press(page, 'F2');
  await until(page, 'name');
  // The browser's own clipboard and its own Ctrl+V: the page hears of the text only in the
  // paste event that the key brings.
  await page.evaluate(text => navigator.clipboard.writeText(text),
                      'Zo\u00eb \u00c5ngstr\u00f6m\r\nsecond line');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
  const shown = await until(page, 'Pasted the first line only.');
  assert.match(shown, /Zo\u00eb \u00c5ngstr\u00f6m/);
  assert.doesNotMatch(shown, /second line/);
  await press(page, 'Enter');
  assert.match(await until(page, '1 learner'), /Zo\u00eb \u00c5ngstr\u00f6m/);
  await context.close();
});
