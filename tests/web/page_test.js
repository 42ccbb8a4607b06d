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
const os = require('os');
const path = require('path');

const [cli, webBuild] = process.argv.slice(2).map((arg) => path.resolve(arg));
const {root, pixelsOf, openPage, runTests} = require('./support');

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

  async aLessonOfMegabytesOpensAndEveryFailureShowsABanner(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/big.vxw`, errors);
    await page.getByRole('button', {name: 'Play', exact: true}).waitFor({timeout: 30000});
    assert.strictEqual(await page.locator('.banner.error').count(), 0);
    assert.ok((await page.evaluate(() => window.talvex.saveText())).length > 1.25e6);
    assert.strictEqual(await page.locator('#lesson-name').textContent(), 'big.vxw');
    // A failure nobody caught is said, not swallowed.
    await page.evaluate(() => { Promise.reject(new Error('lost on the way')); });
    await page.locator('.banner.error', {hasText: 'lost on the way'}).waitFor({timeout: 5000});
    assert.deepStrictEqual(errors.filter((error) => !error.includes('lost on the way')), []);
    await page.close();
  },

  async aFileThatIsNoLessonIsNamedAndTheLessonStays(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, errors);
    await playToPause(page);
    const before = await page.evaluate(() => window.talvex.summary().split(',')[0]);
    const png = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48]);
    for (const [name, buffer, said] of [['photo.png', png, /photo\.png is not a lesson: it is not text/],
                                        ['empty.vxw', Buffer.alloc(0), /empty\.vxw is not a lesson: it is empty/],
                                        ['notes.vxw', Buffer.from('Bring your books; thanks;'),
                                         /notes\.vxw is not a lesson: it holds no Talvex commands/]]) {
      await page.locator('#file').setInputFiles({name, mimeType: 'application/octet-stream', buffer});
      await page.locator('.banner.error', {hasText: said}).waitFor({timeout: 5000});
    }
    assert.strictEqual(await page.evaluate(() => window.talvex.summary().split(',')[0]), before);
    assert.strictEqual(await page.locator('#lesson-name').textContent(), 'piston-lesson.vxw');
    // A lesson saved as UTF-16 (with its byte-order mark) opens as the same lesson.
    const text = fs.readFileSync(path.join(root, 'examples', 'tour.vxw'), 'utf8');
    const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
    await page.locator('#file').setInputFiles({name: 'tour16.vxw', mimeType: 'text/plain', buffer: utf16});
    await page.waitForFunction(() => document.getElementById('lesson-name').textContent === 'tour16.vxw');
    await page.getByRole('button', {name: 'Play', exact: true}).waitFor({timeout: 5000});
    const native = childProcess.execFileSync(cli, ['fingerprint', path.join(root, 'examples/tour.vxw'),
                                                   '--replay']).toString().trim();
    await page.evaluate(() => window.talvex.replayToEnd());
    assert.strictEqual(await page.evaluate(() => `${window.talvex.summary()} ${window.talvex.fingerprint()}`),
                       native.split('\n').join(' '));
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async aLessonFromAnotherSiteIsOpenedOnlyWhenTheStudentAgrees(browser, base) {
    const errors = [];
    const requested = [];
    const page = await browser.newPage({viewport: {width: 1100, height: 720}});
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('request', (request) => requested.push(request.url()));
    await page.goto(`${base}/?lesson=//evil.example/x.vxw`);
    await page.evaluate(() => window.talvex.ready);
    const question = page.locator('.banner.question', {hasText: 'from another site, evil.example'});
    await question.waitFor({timeout: 5000});
    const fromThere = () => requested.filter((url) => new URL(url).host === 'evil.example');
    assert.deepStrictEqual(fromThere(), []);
    await page.getByRole('button', {name: 'Don\u2019t open'}).click();
    assert.deepStrictEqual(fromThere(), []);
    await page.goto(`${base}/?lesson=data:text/plain,temperature%20300;`);
    await page.locator('.banner.error', {hasText: 'not from "data:" ones'}).waitFor({timeout: 5000});
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async theKeyboardAloneWorksThePage(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, errors);
    await playToPause(page);
    await page.locator('#view').press('Space');
    // Tab reaches every button of the page, Open lesson… too; Enter presses them.
    const reached = [];
    await page.locator('#run').focus();
    for (let k = 0; k < 6; ++k) {
      reached.push(await page.evaluate(() => document.activeElement.getAttribute('aria-label') ||
                                             document.activeElement.textContent.trim()));
      await page.keyboard.press('Tab');
    }
    for (const label of ['Stop', 'Continue', 'Restart', 'Open lesson…', 'Zoom out', 'Zoom in']) {
      if (label === 'Continue') continue;  // disabled until a pause: not in the tab order
      assert.ok(reached.includes(label) || (label === 'Stop' && reached.includes('Run')), reached.join(', '));
    }
    await page.locator('#run').focus();
    const running = await page.evaluate(() => window.talvex.running());
    await page.keyboard.press('Enter');
    assert.strictEqual(await page.evaluate(() => window.talvex.running()), !running);
    await page.keyboard.press(' ');
    assert.strictEqual(await page.evaluate(() => window.talvex.running()), running);
    // The slider from the keyboard: Right moves it a hundredth, Page Up a tenth.
    await page.locator('#view').focus();
    const push = await page.evaluate(() => window.talvex.quantity('lid:const_press'));
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('PageUp');
    const moved = await page.evaluate(() => window.talvex.quantity('lid:const_press'));
    assert.ok(Math.abs(moved - Math.min(0.2, push + 0.0165)) < 0.002, `${push} -> ${moved}`);
    assert.match(await page.locator('#announce').textContent(), /^Push: 0\.\d+ N\/m$/);
    // Read-outs change all the time; the live region speaks only at pauses.
    await page.evaluate(() => { document.getElementById('announce').textContent = ''; });
    await page.waitForTimeout(2500);
    assert.strictEqual(await page.locator('#announce').textContent(), '');
    assert.strictEqual(await page.locator('#texts').getAttribute('aria-live'), null);
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async theWorldKeepsItsShapeAndClicksLandWhereTheyAreAimed(browser, base) {
    const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-shots-'));
    for (const [width, height] of [[1366, 768], [768, 1024], [375, 667]]) {
      const errors = [];
      const page = await browser.newPage({viewport: {width, height}, hasTouch: width < 800});
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(`${base}/?lesson=lessons/piston-lesson.vxw`);
      await page.evaluate(() => window.talvex.ready);
      await playToPause(page);
      await page.evaluate(() => { throw new Error('a banner to come and go'); }).catch(() => {});
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
      const shape = await page.evaluate(() => {
        const canvas = document.getElementById('view');
        const box = canvas.getBoundingClientRect();
        return {store: canvas.width / canvas.height, shown: box.width / box.height, cssWidth: box.width};
      });
      assert.ok(Math.abs(shape.store - shape.shown) < 0.01, JSON.stringify(shape));
      assert.ok(Math.abs(shape.shown - 5 / 3) < 0.02, `the world's own shape: ${JSON.stringify(shape)}`);
      // Text readable on a phone: the world is drawn at least 640 CSS px wide.
      assert.ok(shape.cssWidth >= 639, JSON.stringify(shape));
      // The status line wraps instead of being cut.
      const status = await page.evaluate(() => {
        const footer = document.getElementById('status');
        return footer.scrollWidth <= footer.clientWidth + 1;
      });
      assert.ok(status, 'the status line fits');
      await page.screenshot({path: path.join(shots, `piston-${width}x${height}.png`)});
      // The knob, pressed a little off its middle by a finger, moves with the drag.
      const spots = await page.evaluate(() => window.talvex.hotSpots());
      const knob = spots.find((spot) => spot.type === 'press' && spot.code === 2);
      const before = await page.evaluate(() => window.talvex.quantity('lid:const_press'));
      await page.locator('#view').evaluate((canvas, [knob, touch]) => {
        const box = canvas.getBoundingClientRect();
        // A finger lands 11 px below the knob's middle: outside a small knob,
        // inside the 24 px target every knob has.
        const x = box.left + (knob.left + knob.right) / 2;
        const y = box.top + (knob.top + knob.bottom) / 2 + (touch ? 11 : 0);
        const send = (type, dx) => canvas.dispatchEvent(new PointerEvent(type, {
          clientX: x + dx, clientY: y, pointerId: 7, pointerType: touch ? 'touch' : 'mouse', button: 0,
          bubbles: true}));
        // A frame between moves, as a hand gives: the knob's value follows its drawing.
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
        return (async () => {
          send('pointerdown', 0);
          for (let dx = 10; dx <= 60; dx += 10) {
            await frame();
            send('pointermove', dx);
          }
          await frame();
          send('pointerup', 60);
        })();
      }, [knob, width < 800]);
      const after = await page.evaluate(() => window.talvex.quantity('lid:const_press'));
      assert.ok(after > before + 0.005, `${width}x${height}: the knob moved the push from ${before} to ${after}`);
      assert.deepStrictEqual(errors.filter((e) => !e.includes('a banner to come and go')), []);
      await page.close();
    }
    return `screenshots in ${shots}`;
  },

  async messagesSayWhatToPressOnThePage(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/tour.vxw`, errors);
    await page.getByRole('button', {name: 'Not now'}).click();
    await page.waitForFunction(() => /Restart plays it/.test(document.getElementById('status').textContent),
                               null, {timeout: 5000});
    assert.doesNotMatch(await page.locator('#status').textContent(), /Simulation >/);
    // A world that is no lesson says how to start it.
    const world = 'begin_state;\nobjtype mol name "A";\nmol "A" x 1 y 1 vx 100 vy 0;\nend_state;\n' +
                  'begin_history;\nend_history;\n';
    await page.locator('#file').setInputFiles({name: 'world.vxw', mimeType: 'text/plain', buffer: Buffer.from(world)});
    await page.locator('.banner', {hasText: 'press Run'}).waitFor({timeout: 5000});
    assert.deepStrictEqual(errors, []);
    await page.close();

    // Inside a learning platform's frame a graph's data is shown to be copied.
    const framed = await browser.newPage({viewport: {width: 1100, height: 720}});
    await framed.setContent(`<iframe src="${base}/?lesson=lessons/piston-lesson.vxw" sandbox="allow-scripts allow-same-origin"
                             style="width:1000px;height:680px"></iframe>`);
    const frame = framed.frames()[1];
    await frame.waitForFunction(() => window.talvex && window.talvex.waitingAtPause !== undefined);
    await frame.evaluate(() => window.talvex.ready);
    await frame.getByRole('button', {name: 'Play', exact: true}).click();
    await frame.waitForFunction(() => window.talvex.waitingAtPause(), null, {timeout: 30000});
    await frame.evaluate(() => window.talvex.step(300));
    const save = (await frame.evaluate(() => window.talvex.hotSpots()))
                     .find((spot) => spot.type === 'height' && spot.code === 2);
    await frame.locator('#view').click({position: {x: (save.left + save.right) / 2, y: (save.top + save.bottom) / 2}});
    await frame.locator('#data-panel').waitFor({timeout: 5000});
    assert.match(await frame.locator('#data-text').inputValue(), /piston-lesson\.vxw/);
    await framed.close();
  },

  // The pace a lesson keeps in the browser, at full speed and with the CPU
  // slowed four times: printed for the record (a benchmark, not a pass/fail).
  async thePaceOfALessonInTheBrowser(browser, base) {
    const figures = [];
    for (const rate of [1, 4]) {
      const {page} = await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, []);
      const session = await page.context().newCDPSession(page);
      await session.send('Emulation.setCPUThrottlingRate', {rate});
      await playToPause(page);
      await page.locator('#view').press('Space');
      const measured = await page.evaluate(() => new Promise((resolve) => {
        const start = performance.now(), t0 = window.talvex.quantity('sim:time');
        const gaps = [];
        let last = start;
        const tick = (now) => {
          gaps.push(now - last);
          last = now;
          if (now - start < 4000) {
            requestAnimationFrame(tick);
            return;
          }
          gaps.sort((a, b) => a - b);
          resolve({pace: (window.talvex.quantity('sim:time') - t0) * 1000 / ((now - start) / 1000),
                   gap: gaps[gaps.length >> 1]});
        };
        requestAnimationFrame(tick);
      }));
      figures.push(`${rate}x CPU: ${measured.pace.toFixed(2)} ps/s, frame gap median ${measured.gap.toFixed(1)} ms`);
      await page.close();
    }
    return figures.join('; ');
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

runTests(webBuild, tests).then((failures) => process.exit(failures === 0 ? 0 : 1));
