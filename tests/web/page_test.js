// The lesson page in headless Chromium, driven through playwright-core:
//   node tests/web/page_test.js NATIVE_CLI WEB_BUILD_DIR
// Serves WEB_BUILD_DIR/site with the examples under lessons/, then checks what
// a student does: open a lesson, play it, see the molecules, answer a pause with
// a key, drag a slider, type a slider's value; that a missing or broken lesson
// says so; and that an exported one-file lesson plays from file://.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [cli, webBuild] = process.argv.slice(2).map((arg) => path.resolve(arg));
const root = path.resolve(__dirname, '../..');
const site = path.join(webBuild, 'site');
const { chromium } = require(path.join(webBuild, 'node_modules', 'playwright-core'));

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.css': 'text/css', '.vxw': 'text/plain'};

function serve() {
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file;
    if (url === '/lessons/broken.vxw') {
      response.writeHead(200, {'Content-Type': 'text/plain'});
      response.end('begin_state;\nmol "nobody" x 1;\nno_such_command 3;\n');
      return;
    }
    if (url.startsWith('/lessons/')) file = path.join(root, 'examples', path.basename(url));
    else file = path.join(site, path.normalize(url === '/' ? '/index.html' : url));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end('not found');
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'text/plain'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Pixels of the canvas close to a colour (the neon molecules' fill).
function pixelsOf(page, [r, g, b]) {
  return page.evaluate(([r, g, b]) => {
    const canvas = document.getElementById('view');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let k = 0; k < data.length; k += 4) {
      if (Math.abs(data[k] - r) < 12 && Math.abs(data[k + 1] - g) < 12 && Math.abs(data[k + 2] - b) < 12) {
        ++count;
      }
    }
    return count;
  }, [r, g, b]);
}

async function openPage(browser, url, errors) {
  const page = await browser.newPage({viewport: {width: 1100, height: 720}});
  page.on('pageerror', (error) => errors.push(error.message));
  const started = Date.now();
  await page.goto(url);
  await page.evaluate(() => window.talvex.ready);
  return {page, firstFrameMs: Date.now() - started};
}

async function playToPause(page) {
  await page.getByRole('button', {name: 'Play', exact: true}).click();
  await page.waitForFunction(() => window.talvex.waitingAtPause(), null, {timeout: 30000});
}

const NEON = [80, 160, 255];
const tests = {
  async aLessonPlaysAndAKeyAnswersItsPause(browser, base) {
    const errors = [];
    const {page, firstFrameMs} = await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, errors);
    await playToPause(page);
    assert.ok(await pixelsOf(page, NEON) > 300, 'the molecules are drawn');
    // The status line blinks its request at a pause.
    await page.waitForFunction(() => /press a key/.test(document.getElementById('status').textContent),
                               null, {timeout: 5000});
    await page.locator('#view').press('Space');
    await page.waitForFunction(() => !window.talvex.waitingAtPause(), null, {timeout: 5000});
    assert.strictEqual(await page.evaluate(() => window.talvex.replayState()), 'replaying');
    // The texts for screen readers follow the world about once a second.
    await page.waitForFunction(
        () => /gas pressure P = [0-9]/.test(document.getElementById('texts').textContent), null,
        {timeout: 5000});
    assert.deepStrictEqual(errors, []);
    await page.close();
    return `first frame after ${firstFrameMs} ms`;
  },

  async draggingTheSliderAndTypingItsValueSetTheQuantity(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, errors);
    await playToPause(page);
    const box = await page.locator('#view').boundingBox();
    const spots = await page.evaluate(() => window.talvex.hotSpots());
    const knob = spots.find((spot) => spot.type === 'press' && spot.code === 2);
    const valueBox = spots.find((spot) => spot.type === 'press' && spot.code === 1);
    assert.ok(knob && valueBox, JSON.stringify(spots));
    const before = await page.evaluate(() => window.talvex.quantity('lid:const_press'));
    const x = box.x + (knob.left + knob.right) / 2, y = box.y + (knob.top + knob.bottom) / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 100, y, {steps: 5});
    await page.mouse.up();
    const dragged = await page.evaluate(() => window.talvex.quantity('lid:const_press'));
    assert.ok(dragged > before + 0.02, `the drag moved the push from ${before} to ${dragged}`);

    await page.mouse.click(box.x + (valueBox.left + valueBox.right) / 2,
                           box.y + (valueBox.top + valueBox.bottom) / 2);
    await page.locator('#value-input').fill('0.15');
    await page.locator('#value-input').press('Enter');
    assert.strictEqual(await page.evaluate(() => window.talvex.quantity('lid:const_press')), 0.15);
    assert.ok(await page.locator('#value-form').isHidden());
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async aGraphsSaveButtonDownloadsItsData(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, errors);
    await playToPause(page);
    await page.evaluate(() => window.talvex.step(300));
    const box = await page.locator('#view').boundingBox();
    const save = (await page.evaluate(() => window.talvex.hotSpots()))
                     .find((spot) => spot.type === 'height' && spot.code === 2);
    const downloading = page.waitForEvent('download', {timeout: 5000});
    await page.mouse.click(box.x + (save.left + save.right) / 2, box.y + (save.top + save.bottom) / 2);
    const download = await downloading;
    const text = fs.readFileSync(await download.path(), 'utf8');
    assert.match(download.suggestedFilename(), /^data-1\.txt$/);
    assert.match(text, /piston-lesson\.vxw/);
    assert.ok(text.split('\n').length > 3, text);
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async aMissingOrBrokenLessonSaysSoOnThePage(browser, base) {
    for (const [lesson, message] of [['lessons/no-such-lesson.vxw', /Could not open the lesson.*404/],
                                     ['lessons/broken.vxw', /error occurred/]]) {
      const errors = [];
      const {page} = await openPage(browser, `${base}/?lesson=${lesson}`, errors);
      const banner = page.locator('.banner.error');
      await banner.first().waitFor({timeout: 5000});
      assert.match(await banner.first().textContent(), message);
      assert.ok(await page.locator('#view').isVisible());
      assert.deepStrictEqual(errors, []);
      await page.close();
    }
  },

  async aOneFileLessonPlaysFromFileAddresses(browser) {
    const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-')), 'piston lesson.html');
    childProcess.execFileSync(cli, ['export-web', path.join(root, 'examples/piston-lesson.vxw'), out,
                                    '--web-build', webBuild]);
    const errors = [];
    const {page} = await openPage(browser, 'file://' + out, errors);
    await playToPause(page);
    assert.ok(await pixelsOf(page, NEON) > 300, 'the molecules are drawn');
    assert.deepStrictEqual(errors, []);
    await page.close();
    return `${Math.round(fs.statSync(out).size / 1024)} KB`;
  },

  // Not a pass/fail on speed: the figures are printed for the record.
  async aFiveHundredMoleculeWorldKeepsItsFrames(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/effusion.vxw`, errors);
    await page.getByRole('button', {name: 'Play', exact: true}).click();
    await page.waitForFunction(() => window.talvex.summary().startsWith('438 objects'), null,
                               {timeout: 30000});
    await page.waitForTimeout(1000);  // past the lesson's set-up
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (now) => {
        times.push(now);
        if (times.length < 180) requestAnimationFrame(tick); else resolve(times);
      };
      requestAnimationFrame(tick);
    }));
    const gaps = frames.slice(1).map((t, k) => t - frames[k]).sort((a, b) => a - b);
    const stepMs = await page.evaluate(() => {
      const start = performance.now();
      window.talvex.step(200);
      return performance.now() - start;
    });
    assert.deepStrictEqual(errors, []);
    await page.close();
    const late = gaps.filter((gap) => gap > 25).length;
    return `frame gap median ${gaps[gaps.length >> 1].toFixed(1)} ms, ${late} of ${gaps.length} over 25 ms, ` +
           `longest ${gaps[gaps.length - 1].toFixed(1)} ms; ` +
           `200 steps of 438 molecules in ${stepMs.toFixed(0)} ms`;
  },
};

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
  let failures = 0;
  for (const [name, test] of Object.entries(tests)) {
    try {
      const note = await test(browser, base);
      console.log(`ok   ${name}${note ? ' (' + note + ')' : ''}`);
    } catch (error) {
      ++failures;
      console.log(`FAIL ${name}: ${error.message}`);
    }
  }
  await browser.close();
  server.close();
  process.exit(failures === 0 ? 0 : 1);
})();
