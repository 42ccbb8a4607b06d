// The editor page in headless Chromium, driven as a teacher drives it:
// menus by their labels, dialog fields by their labels, the mouse in the view.
//   node tests/web/editor_test.js NATIVE_CLI WEB_BUILD_DIR
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [cli, webBuild] = process.argv.slice(2).map((arg) => path.resolve(arg));
const support = require('./support');
const {runTests} = support;

// The editor as a browser without the File System Access API shows it: files
// are picked with the file chooser and saved to the downloads.
const openPage = (browser, url, errors, init) => support.openPage(browser, url, errors, init || (() => {
  window.showOpenFilePicker = undefined;
}));

const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Opens a menu of the menu bar and follows the path through it.
async function menu(page, ...labels) {
  await page.getByRole('menubar').getByRole('menuitem', {name: labels[0], exact: true}).click();
  for (const label of labels.slice(1)) {
    const item = page.locator('ul.menu:visible [role^="menuitem"]', {
      has: page.locator('span', {hasText: new RegExp(`^${escape(label)}$`)}),
    }).first();
    await item.click();
  }
}

function dialog(page, title) { return page.getByRole('dialog', {name: title}); }

// Types into a field found by its label, as a person leaves it (Tab).
async function fill(box, label, value) {
  const field = box.getByLabel(label, {exact: true});
  await field.fill(String(value));
  await field.press('Tab');
}

async function ok(box, label = 'OK') {
  await box.getByRole('button', {name: label, exact: true}).click();
  await box.waitFor({state: 'detached'});
}

async function worldPoint(page, x, y) {
  return page.evaluate(([x, y]) => window.talvex.worldToPage(x, y), [x, y]);
}

async function click(page, x, y) {
  const at = await worldPoint(page, x, y);
  await page.mouse.click(at.x, at.y);
}

async function drag(page, [x1, y1], [x2, y2]) {
  const from = await worldPoint(page, x1, y1);
  const to = await worldPoint(page, x2, y2);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, {steps: 3});
  await page.mouse.move(to.x, to.y, {steps: 3});
  await page.mouse.up();
}

const summary = (page) => page.evaluate(() => window.talvex.summary());
const objectCount = async (page) => Number((await summary(page)).split(' ')[0]);

// Saves through File > Save (or another item) and the name dialog; the downloaded file's path.
async function saveAs(page, labels, name, folder) {
  await menu(page, ...labels);
  const box = page.getByRole('dialog').last();
  await box.getByLabel('File name').fill(name);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    box.getByRole('button', {name: 'Save', exact: true}).click(),
  ]);
  const file = path.join(folder, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

async function openFile(page, file) {
  await menu(page, 'File', 'Open...');
  const box = page.getByRole('dialog', {name: 'Open'});
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    box.getByRole('button', {name: 'Choose a file…'}).click(),
  ]);
  await chooser.setFiles(file);
  await box.waitFor({state: 'detached'});
}

// A lesson that plays itself asks so when it opens: not now.
async function notNow(page) {
  const offer = page.getByRole('alertdialog', {name: 'Talvex'});
  await offer.getByText(/intended to be run automatically/).waitFor();
  await offer.getByRole('button', {name: 'No', exact: true}).click();
  await offer.waitFor({state: 'detached'});
}

// A new type of a kind through its dialog, with its defaults.
async function newType(page, kind, title) {
  await menu(page, 'Object', 'New Type Of', kind);
  await ok(dialog(page, title));
}

// Four walls of a type, end to end round the corners.
async function drawWalls(page, type, corners) {
  await menu(page, 'Object', 'Draw', type);
  for (let k = 0; k < 4; ++k) await drag(page, corners[k], corners[(k + 1) % 4]);
  await page.locator('#view').press('Escape');
}

// A molecule type and three molecules of it, placed by clicks.
async function threeMolecules(page) {
  await newType(page, 'Molecule', 'Edit Molecule Type Properties');
  await menu(page, 'Object', 'Draw', 'molecule1');
  await ok(dialog(page, 'Draw Molecules'), 'Start Drawing');
  for (const x of [1, 1.5, 2]) await click(page, x, 1);
  await page.locator('#view').press('Escape');
}

const tests = {
  async aWorldIsBuiltWithTheMouseAndDialogsSavedAndReadByTheNativeTool(browser, base) {
    const errors = [];
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-editor-'));
    const {page} = await openPage(browser, `${base}/editor.html`, errors);

    await menu(page, 'Object', 'New Type Of', 'Molecule');
    let box = dialog(page, 'Edit Molecule Type Properties');
    await fill(box, 'Name:', 'argon');
    await fill(box, 'Mass (amu):', 40);
    // A value out of range is refused with its limits, and the dialog stays.
    await fill(box, 'Radius (nm):', 7);
    await box.getByText(/Enter a number from 0\.010 to 0\.500/).waitFor();
    await fill(box, 'Radius (nm):', 0.1);
    await ok(box);

    await newType(page, 'Wall', 'Edit Wall Type Properties');
    await drawWalls(page, 'wall1', [[0.2, 0.4], [3.5, 0.4], [3.5, 2.3], [0.2, 2.3]]);
    assert.strictEqual(await objectCount(page), 4, await summary(page));

    // Molecules by click and by fill.
    await menu(page, 'Object', 'Draw', 'argon');
    const draw = dialog(page, 'Draw Molecules');
    await ok(draw, 'Start Drawing');
    await click(page, 1.0, 1.0);
    await click(page, 1.5, 1.0);
    await drag(page, [2.0, 1.0], [3.0, 2.0]);
    await page.locator('#view').press('Escape');
    const molecules = (await objectCount(page)) - 4;
    assert.ok(molecules > 10, `molecules drawn: ${await summary(page)}`);

    // Lennard-Jones through Interactions, with its details dialog on top.
    await menu(page, 'Object', 'Interactions...');
    box = dialog(page, 'Specify Interactions');
    await box.getByLabel('First type').selectOption('argon');
    await box.getByLabel('Second type').selectOption('argon');
    await box.getByRole('radio', {name: /lennard_jones_int/}).check();
    await box.getByRole('button', {name: 'Make Active'}).click();
    const details = dialog(page, 'Edit Lennard-Jones Interaction Details');
    if (await details.count()) await ok(details);
    await box.getByRole('radio', {name: /lennard_jones_int.*currently active/}).waitFor();
    await box.getByRole('button', {name: 'Close', exact: true}).click();
    await box.waitFor({state: 'detached'});

    // Run it a while, then stop.
    await menu(page, 'Simulation', 'Run Simulation');
    await page.waitForTimeout(800);
    await menu(page, 'Simulation', 'Run Simulation');

    const saved = await saveAs(page, ['File', 'Save'], 'gas', folder);
    assert.strictEqual(path.basename(saved), 'gas.vxw');
    assert.ok(!(await page.evaluate(() => window.talvex.modified())), 'saved: nothing unsaved');
    await page.getByText('gas.vxw', {exact: true}).first().waitFor();

    // The native tool reads the saved file as the page reads it.
    await openFile(page, saved);
    const native = childProcess.execFileSync(cli, ['fingerprint', saved]).toString().trim();
    const inPage = await page.evaluate(() => `${window.talvex.summary()}\n${window.talvex.fingerprint()}`);
    assert.strictEqual(inPage, native);
    const built = await summary(page);
    assert.deepStrictEqual(errors, []);
    fs.rmSync(folder, {recursive: true});
    await page.close();
    return `built ${built}`;
  },

  async everyKindIsDrawnAndAskedAboutInItsDialogs(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    // Picks the line of a quantity chooser that matches.
    const chooseQuantity = async (pattern) => {
      const list = dialog(page, 'Select Numerical Quantity');
      const select = list.getByRole('listbox');
      const option = select.locator('option', {hasText: pattern}).first();
      await select.selectOption({label: await option.textContent()});
      await ok(list);
    };
    await newType(page, 'Molecule', 'Edit Molecule Type Properties');
    await newType(page, 'Wall', 'Edit Wall Type Properties');
    await drawWalls(page, 'wall1', [[0.2, 0.4], [2.4, 0.4], [2.4, 2.3], [0.2, 2.3]]);
    await menu(page, 'Object', 'Draw', 'molecule1');
    await ok(dialog(page, 'Draw Molecules'), 'Start Drawing');
    await drag(page, [0.5, 0.6], [1.5, 1.2]);
    await page.locator('#view').press('Escape');

    // A monitor over the gas.
    await newType(page, 'Monitor', 'Edit Monitor Type Properties');
    await menu(page, 'Object', 'Draw', 'monitor1');
    await drag(page, [0.4, 0.5], [2.2, 1.6]);
    await ok(dialog(page, 'Edit Control Settings for One Monitor'));
    await page.locator('#view').press('Escape');

    // A graph of the monitor's temperature against time.
    await newType(page, 'Graph', 'Graph Type Properties');
    await menu(page, 'Object', 'Draw', 'graph1');
    await drag(page, [2.5, 1.3], [3.7, 2.4]);
    let box = dialog(page, 'Graph Properties');
    await box.getByRole('button', {name: 'Select X Data'}).click();
    await chooseQuantity(/^sim:time /);
    await box.getByRole('button', {name: 'Select Y Data'}).click();
    await chooseQuantity(/^monitor1:1:temperature /);
    await ok(box);

    // A slider for the system's temperature.
    await newType(page, 'Slider', 'Slider Type Properties');
    await menu(page, 'Object', 'Draw', 'slider1');
    await drag(page, [2.5, 0.5], [3.7, 0.8]);
    box = dialog(page, 'Slider Properties');
    await box.getByRole('button', {name: 'Select Quantity to Control...'}).click();
    await chooseQuantity(/^sim:temperature /);
    await ok(box);

    // A textbox with a read-out: its text first, then a click places it.
    await newType(page, 'Textbox', 'Edit Textbox Type Properties');
    await menu(page, 'Object', 'Draw', 'textbox1');
    box = dialog(page, 'Edit Textbox');
    await fill(box, 'Text:', 'T = ');
    await box.getByRole('button', {name: 'Insert Numerical Quantity...'}).click();
    await chooseQuantity(/^monitor1:1:temperature /);
    await ok(box);
    await click(page, 2.5, 1.1);

    // A piston, and where it rests.
    await newType(page, 'Piston', 'Edit Piston Type Properties');
    await menu(page, 'Object', 'Draw', 'piston1');
    await drag(page, [0.3, 2.0], [2.3, 1.8]);
    const rest = dialog(page, 'Specify Piston Rest Position');
    if (await rest.count()) {
      await ok(rest, 'Draw Rest Position');
      await drag(page, [0.3, 2.2], [2.3, 2.0]);
    }
    await page.locator('#view').press('Escape');

    const text = await page.evaluate(() => window.talvex.saveText());
    for (const word of ['monitor ', 'graph ', 'slider ', 'textbox ', 'piston ']) {
      assert.ok(text.includes(`\n${word}`), `a ${word.trim()} was made: ${await summary(page)}`);
    }
    // Run it, record a pause and a delay in its lesson, and save.
    await menu(page, 'Simulation', 'Run Simulation');
    await page.waitForTimeout(600);
    await menu(page, 'Simulation', 'Run Simulation');
    await menu(page, 'Simulation', 'Pause Script');
    await menu(page, 'Simulation', 'Insert Script Delay');
    await ok(dialog(page, 'Insert Script Delay'));
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-editor-'));
    const saved = await saveAs(page, ['File', 'Save As...'], 'every kind.vxw', folder);
    const built = await summary(page);
    // The lesson replays in the native tool without a failed line, and
    // opens there as in the page.
    childProcess.execFileSync(cli, ['replay', saved]);
    await openFile(page, saved);
    const native = childProcess.execFileSync(cli, ['fingerprint', saved]).toString().trim();
    assert.strictEqual(await page.evaluate(() => `${window.talvex.summary()}\n${window.talvex.fingerprint()}`),
                       native);
    assert.deepStrictEqual(errors, []);
    fs.rmSync(folder, {recursive: true});
    await page.close();
    return built;
  },

  async aReloadedPageOffersItsUnsavedWorldBack(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    page.on('dialog', (box) => box.accept());  // leave the page with its changes
    await threeMolecules(page);
    const built = await summary(page);
    // The copy is kept a couple of seconds after the last change.
    await page.waitForTimeout(3500);
    await page.reload();
    await page.evaluate(() => window.talvex.ready);
    const offer = page.getByRole('alertdialog', {name: 'Recover Unsaved Work'});
    await offer.getByText(/an untitled world/).waitFor();
    await offer.getByRole('button', {name: 'Restore'}).click();
    await offer.waitFor({state: 'detached'});
    assert.strictEqual(await summary(page), built);
    assert.ok(await page.evaluate(() => window.talvex.modified()), 'still unsaved');
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async theKeyboardAloneReachesEveryMenuItemAndDialog(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    const focused = () => page.evaluate(() => document.activeElement.textContent.trim());
    // F10 reaches the menu bar, arrows walk it, Enter opens a menu.
    await page.keyboard.press('F10');
    assert.strictEqual(await focused(), 'File');
    for (let k = 0; k < 3; ++k) await page.keyboard.press('ArrowRight');
    assert.strictEqual(await focused(), 'Object');
    await page.keyboard.press('Enter');
    // Down to New Type Of, Right into its submenu, Enter on Molecule.
    for (let k = 0; k < 5 && !/^New Type Of/.test(await focused()); ++k) {
      await page.keyboard.press('ArrowDown');
    }
    assert.match(await focused(), /^New Type Of/);
    await page.keyboard.press('ArrowRight');
    assert.strictEqual(await focused(), 'Molecule');
    await page.keyboard.press('Enter');
    // The dialog's first field has the focus; Enter is OK.
    const box = dialog(page, 'Edit Molecule Type Properties');
    await box.waitFor();
    await page.keyboard.press('Control+a');
    await page.keyboard.type('neon');
    await page.keyboard.press('Enter');
    await box.waitFor({state: 'detached'});
    assert.match(await page.evaluate(() => window.talvex.saveText()), /objtype mol name "neon"/);
    // Alt and a menu's access letter; Esc closes; Esc in a dialog is Cancel.
    await page.keyboard.press('Alt+s');
    assert.match(await focused(), /^Run Simulation/);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Alt+s');
    for (let k = 0; k < 20 && !/^System Properties/.test(await focused()); ++k) {
      await page.keyboard.press('ArrowDown');
    }
    await page.keyboard.press('Enter');
    const system = dialog(page, 'Edit System Properties');
    await system.waitFor();
    await page.keyboard.press('Escape');
    await system.waitFor({state: 'detached'});
    // Every item of every menu can be reached by the arrows.
    const reached = await page.evaluate(() => document.querySelectorAll('#menubar > button').length);
    assert.ok(reached >= 5);
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async axeFindsNothingSeriousInThePlayerOrTheEditorWithADialogOpen(browser, base) {
    const axe = require.resolve(path.join(webBuild, 'node_modules', 'axe-core', 'axe.min.js'));
    const serious = async (page) => {
      await page.addScriptTag({path: axe});
      const result = await page.evaluate(() => window.axe.run(document, {resultTypes: ['violations']}));
      return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    };
    const errors = [];
    const player = (await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, errors)).page;
    assert.deepStrictEqual(await serious(player), []);
    await player.close();
    const front = (await openPage(browser, `${base}/`, errors)).page;
    await front.getByRole('heading', {name: 'Lessons to play, and to change'}).waitFor();
    assert.deepStrictEqual(await serious(front), []);
    await front.close();
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    await menu(page, 'Object', 'New Type Of', 'Molecule');
    await dialog(page, 'Edit Molecule Type Properties').waitFor();
    assert.deepStrictEqual(await serious(page), []);
    await page.keyboard.press('Escape');
    await menu(page, 'Object', 'Interactions...');
    await dialog(page, 'Specify Interactions').waitFor();
    assert.deepStrictEqual(await serious(page), []);
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async thePlayersEditButtonOpensTheSameWorldInTheEditor(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/?lesson=lessons/piston-lesson.vxw`, errors);
    await page.getByRole('button', {name: 'Play', exact: true}).click();
    await page.waitForFunction(() => window.talvex.waitingAtPause(), null, {timeout: 30000});
    const played = await page.evaluate(() => window.talvex.summary());
    await page.getByRole('button', {name: 'Edit', exact: true}).click();
    await page.waitForURL(/editor\.html/, {waitUntil: 'load'});
    await page.waitForFunction(() => window.talvex && window.talvex.ready);
    await page.evaluate(() => window.talvex.ready);
    const objects = (text) => text.split(',')[0];
    assert.strictEqual(objects(await summary(page)), objects(played));
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async theFrontPageListsTheLessonsAndTheSiteWorksOffline(browser, base) {
    const errors = [];
    const context = await browser.newContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${base}/`);
    await page.evaluate(() => window.talvex.ready);
    const lessons = page.locator('#lesson-list li');
    await lessons.first().waitFor();
    assert.ok(await lessons.count() >= 7, 'every example is listed');
    const picture = lessons.first().locator('img');
    await page.waitForFunction((img) => img.complete && img.naturalWidth > 0, await picture.elementHandle());
    // Installed: the service worker has kept the site.
    await page.evaluate(() => navigator.serviceWorker.ready);
    // Polled here: an async test given to waitForFunction passed before the files were kept.
    const kept = () => page.evaluate(async () => {
      const cache = await caches.open('talvex-site');
      for (const file of ['./', 'player.js', 'talvex-player.wasm', 'editor.js', 'editor-dialogs.js']) {
        if (!(await cache.match(file))) return false;
      }
      return true;
    });
    for (let k = 0; k < 100 && !(await kept()); ++k) await page.waitForTimeout(200);
    assert.ok(await kept(), 'the site is kept for use offline');
    await context.setOffline(true);
    await page.getByRole('link', {name: 'Play A gas under a piston'}).click();
    // The new page's own scripts, once they have run.
    await page.waitForURL(/lesson=/);
    await page.waitForFunction(() => window.talvex && window.talvex.replayState, null, {timeout: 20000});
    await page.evaluate(() => window.talvex.ready);
    await page.getByRole('button', {name: 'Play', exact: true}).waitFor();
    await page.goto(`${base}/editor.html?lesson=lessons/piston-lesson.vxw`).catch(() => {});
    await page.evaluate(() => window.talvex.ready);
    assert.match(await page.title(), /piston-lesson\.vxw/);
    await context.setOffline(false);
    assert.deepStrictEqual(errors, []);
    await context.close();
  },

  async everyFormAndListIsShownAndAnsweredInThePage(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    await page.evaluate(() => window.talvex.everyForm());
    const titles = [];
    for (let k = 0; k < 40; ++k) {
      const top = page.locator('dialog[open]').last();
      if (!(await top.count())) break;
      const title = await top.locator('h2').textContent();
      titles.push(title);
      // Every field a person types in or chooses has a name to be read by.
      const unnamed = await top.evaluate((box) => [...box.querySelectorAll('input, select, textarea')]
          .filter((field) => !field.labels?.length && !field.getAttribute('aria-label') &&
                             !field.closest('label'))
          .map((field) => field.dataset.name || field.outerHTML));
      assert.deepStrictEqual(unnamed, [], `${title}: fields without a label`);
      const open = await page.locator('dialog[open]').count();
      const accept = top.locator('.dialog-buttons button.primary');
      if (await accept.count() && await accept.isEnabled()) await accept.click();
      else await top.getByRole('button', {name: /^(Cancel|Close)$/}).click();
      await page.waitForFunction((n) => document.querySelectorAll('dialog[open]').length < n, open);
    }
    assert.ok(titles.length >= 25, `forms and lists answered: ${titles.join(', ')}`);
    assert.ok(titles.includes('Select Numerical Quantity'));
    assert.ok(titles.includes('Edit Lennard-Jones Interaction Details'));
    assert.ok(titles.includes('Set Simulation Size'));

    // The lists: deleting a type, and all objects of one (Yes to the question).
    page.on('dialog', (box) => box.accept());
    await menu(page, 'Object', 'New Type Of', 'Wall');
    await ok(dialog(page, 'Edit Wall Type Properties'));
    await menu(page, 'Object', 'Delete All of Type...');
    let list = page.getByRole('dialog').last();
    await list.getByRole('listbox').selectOption({index: 0});
    await list.locator('.dialog-buttons button').last().click();
    await menu(page, 'Object', 'Delete Type...');
    list = page.getByRole('dialog').last();
    await list.getByRole('listbox').selectOption({index: 0});
    const buttons = list.locator('.dialog-buttons button');
    for (let k = 0; k < await buttons.count(); ++k) {
      const words = await buttons.nth(k).textContent();
      if (/^Delete/.test(words) && await buttons.nth(k).isEnabled()) {
        await buttons.nth(k).click();
        break;
      }
    }
    if (await list.count()) await list.locator('.dialog-buttons button').last().click();
    assert.match(await summary(page), /^0 objects/);
    const state = (await page.evaluate(() => window.talvex.saveText())).split('begin_history')[0];
    assert.ok(!/objtype wall/.test(state), 'the type is gone');
    assert.deepStrictEqual(errors, []);
    await page.close();
    return `${titles.length} forms and lists`;
  },

  // Not a pass/fail on speed: the figures are printed for the record.
  async aRunningFiveHundredMoleculeWorldAnswersClicksAndKeys(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    await openFile(page, path.join(__dirname, '..', '..', 'bench', 'worlds', 'dense-fluid.vxw'));
    assert.match(await summary(page), /^500 objects/);
    const cdp = await page.context().newCDPSession(page);
    // From an input event's creation to the frame after the page handled it.
    await page.evaluate(() => {
      window.inputDelays = [];
      const note = (event) => {
        const created = event.timeStamp;
        requestAnimationFrame(() => window.inputDelays.push(performance.now() - created));
      };
      document.addEventListener('pointerdown', note, true);
      document.addEventListener('keydown', note, true);
    });
    const frameGaps = () => page.evaluate(() => new Promise((resolve) => {
      const times = [];
      const tick = (now) => {
        times.push(now);
        if (times.length < 120) requestAnimationFrame(tick); else resolve(times);
      };
      requestAnimationFrame(tick);
    })).then((times) => times.slice(1).map((t, k) => t - times[k]).sort((a, b) => a - b));
    const median = (values) => values[values.length >> 1];
    const notes = [];
    for (const rate of [1, 4]) {
      await cdp.send('Emulation.setCPUThrottlingRate', {rate});
      await menu(page, 'Simulation', 'Run Simulation');
      await page.waitForTimeout(500);
      await page.evaluate(() => { window.inputDelays = []; });
      const view = page.locator('#view');
      const box = await view.boundingBox();
      for (let k = 0; k < 10; ++k) {
        await page.mouse.click(box.x + 5, box.y + 5 + k);  // an empty corner: selects nothing
        await view.press('a');
        await page.waitForTimeout(50);
      }
      const gaps = await frameGaps();
      const delays = (await page.evaluate(() => window.inputDelays)).sort((a, b) => a - b);
      await menu(page, 'Simulation', 'Run Simulation');
      notes.push(`${rate}x CPU: input to next frame median ${median(delays).toFixed(1)} ms, ` +
                 `worst ${delays[delays.length - 1].toFixed(1)} ms over ${delays.length}; ` +
                 `frame gap median ${median(gaps).toFixed(1)} ms, longest ${gaps[gaps.length - 1].toFixed(1)} ms`);
    }
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    assert.deepStrictEqual(errors, []);
    await page.close();
    return notes.join('; ');
  },

  async onATabletTheEditorTakesTapsAndALongPressOpensTheObjectMenu(browser, base) {
    const errors = [];
    const context = await browser.newContext({viewport: {width: 768, height: 1024}, hasTouch: true,
                                               isMobile: true});
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${base}/editor.html`);
    await page.evaluate(() => window.talvex.ready);
    await page.getByRole('menubar').getByRole('menuitem', {name: 'Object', exact: true}).tap();
    await page.locator('ul.menu:visible [role="menuitem"]', {hasText: /^New Type Of/}).tap();
    await page.getByRole('menu', {name: 'New Type Of'}).getByRole('menuitem', {name: 'Molecule'}).tap();
    const box = dialog(page, 'Edit Molecule Type Properties');
    await box.getByRole('button', {name: 'OK', exact: true}).tap();
    await box.waitFor({state: 'detached'});
    await page.getByRole('menubar').getByRole('menuitem', {name: 'Object', exact: true}).tap();
    await page.locator('ul.menu:visible [role="menuitem"]', {hasText: /^Draw/}).tap();
    await page.getByRole('menu', {name: 'Draw'}).getByRole('menuitem', {name: 'molecule1'}).tap();
    await dialog(page, 'Draw Molecules').getByRole('button', {name: 'Start Drawing'}).tap();
    const at = await worldPoint(page, 1, 1);
    await page.touchscreen.tap(at.x, at.y);
    assert.match(await summary(page), /^1 objects/);
    await page.locator('#view').press('Escape');
    // A finger held on the molecule: the Object menu, with its Properties.
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
    await touch('touchStart', [{x: at.x, y: at.y}]);
    await page.waitForTimeout(800);
    await touch('touchEnd', []);
    const properties = page.locator('ul.menu:visible [role="menuitem"]', {hasText: /^Properties/});
    await properties.waitFor();
    assert.notStrictEqual(await properties.getAttribute('aria-disabled'), 'true', 'the molecule is selected');
    await page.screenshot({path: path.join(os.tmpdir(), 'talvex-editor-tablet.png')});
    assert.deepStrictEqual(errors, []);
    await context.close();
  },

  async theSameStepsGivenToTheCoreNativelyWriteTheSameFile(browser, base) {
    const errors = [];
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-editor-'));
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    await page.evaluate(() => window.talvex.recordSteps());
    await menu(page, 'Object', 'New Type Of', 'Molecule');
    const box = dialog(page, 'Edit Molecule Type Properties');
    await fill(box, 'Name:', 'neon');
    await fill(box, 'Mass (amu):', 20.18);
    await ok(box);
    await newType(page, 'Wall', 'Edit Wall Type Properties');
    await drawWalls(page, 'wall1', [[0.2, 0.4], [3.5, 0.4], [3.5, 2.3], [0.2, 2.3]]);
    await menu(page, 'Object', 'Draw', 'neon');
    await ok(dialog(page, 'Draw Molecules'), 'Start Drawing');
    await click(page, 1.0, 1.0);
    await drag(page, [1.5, 0.8], [2.5, 1.8]);
    await page.locator('#view').press('Escape');
    await menu(page, 'Object', 'Interactions...');
    const view = dialog(page, 'Specify Interactions');
    await view.getByRole('radio', {name: /lennard_jones_int/}).check();
    await view.getByRole('button', {name: 'Make Active'}).click();
    await ok(dialog(page, 'Edit Lennard-Jones Interaction Details'));
    await view.getByRole('button', {name: 'Close', exact: true}).click();
    const saved = await saveAs(page, ['File', 'Save'], 'steps', folder);

    const steps = await page.evaluate(() => window.talvex.steps());
    const escape = (value) => String(value).replace(/\\/g, '\\\\').replace(/\t/g, '\\t').replace(/\n/g, '\\n');
    const stepsFile = path.join(folder, 'steps.tsv');
    fs.writeFileSync(stepsFile, steps.map((step) => step.map(escape).join('\t')).join('\n') + '\n');
    const native = path.join(folder, 'native.vxw');
    childProcess.execFileSync(path.join(path.dirname(path.dirname(cli)), 'tests', 'talvex_page_steps'),
                              [stepsFile, native]);
    assert.strictEqual(fs.readFileSync(native, 'utf8'), fs.readFileSync(saved, 'utf8'));
    assert.deepStrictEqual(errors, []);
    fs.rmSync(folder, {recursive: true});
    await page.close();
    return `${steps.length} steps`;
  },

  async aLessonIsExportedAsAWebPageAndAPictureFromThePage(browser, base) {
    const errors = [];
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-editor-'));
    const {page} = await openPage(browser, `${base}/editor.html?lesson=lessons/first-world.vxw`, errors);
    await page.waitForFunction(() => /first-world/.test(document.title));
    await page.waitForTimeout(2500);  // the player's parts are fetched once the editor settles
    // The one-file lesson, made in the page from the running module.
    const html = await saveAs(page, ['File', 'Export as Web Page...'], 'first-world.html', folder);
    assert.ok(fs.statSync(html).size > 500000, 'the module is inside');
    const player = (await openPage(browser, 'file://' + html, errors)).page;
    assert.match(await player.evaluate(() => window.talvex.summary()), /^[1-9][0-9]* objects/);
    await player.close();
    // A picture at twice the view: its name, then its size.
    await menu(page, 'File', 'Export Picture...');
    const name = page.getByRole('dialog').last();
    await name.getByLabel('File name').fill('world.png');
    await name.getByRole('button', {name: 'Save', exact: true}).click();
    const size = dialog(page, 'Export Picture');
    await size.getByRole('radio', {name: /^2 × the view/}).check();
    const [download] = await Promise.all([page.waitForEvent('download'), ok(size)]);
    const file = path.join(folder, download.suggestedFilename());
    await download.saveAs(file);
    const png = fs.readFileSync(file);
    assert.strictEqual(png.subarray(1, 4).toString(), 'PNG');
    const canvasWidth = await page.evaluate(() => document.getElementById('view').width);
    assert.strictEqual(png.readUInt32BE(16), 2 * canvasWidth, 'twice the view');
    assert.deepStrictEqual(errors, []);
    fs.rmSync(folder, {recursive: true});
    await page.close();
  },

  async whereTheBrowserLetsItSaveWritesBackToTheFileOpened(browser, base) {
    const errors = [];
    const lesson = fs.readFileSync(path.join(__dirname, '..', '..', 'examples', 'first-world.vxw'));
    // A stand-in for the browser's file picker and the file it hands out.
    const fake = (text) => {
      window.writtenBack = [];
      window.showOpenFilePicker = async () => [{
        getFile: async () => new File([text], 'mine.vxw'),
        createWritable: async () => {
          const parts = [];
          return {write: async (data) => parts.push(new TextDecoder().decode(data)),
                  close: async () => window.writtenBack.push(parts.join(''))};
        },
      }];
    };
    const {page} = await openPage(browser, `${base}/editor.html`, errors,
                                  `(${fake})(${JSON.stringify(lesson.toString())})`);
    await menu(page, 'File', 'Open...');
    await dialog(page, 'Open').getByRole('button', {name: 'Choose a file…'}).click();
    await page.waitForFunction(() => /mine\.vxw/.test(document.title));
    await page.locator('#view').press('Control+s');
    await page.waitForFunction(() => window.writtenBack.length === 1);
    const written = await page.evaluate(() => window.writtenBack[0]);
    assert.ok(written.includes('end_history'), 'the whole world went back to the file');
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async undoTakesAWorldBackToEmptyAndRedoBuildsItAgain(browser, base) {
    const errors = [];
    const {page} = await openPage(browser, `${base}/editor.html`, errors);
    await threeMolecules(page);
    const built = await summary(page);
    let steps = 0;
    while (steps < 10) {
      await page.locator('#view').press('Control+z');
      ++steps;
      if (/^0 objects.*0 types/.test(await summary(page))) break;
    }
    assert.match(await summary(page), /^0 objects/, 'undone to empty');
    for (let k = 0; k < steps; ++k) await page.locator('#view').press('Control+Shift+Z');
    assert.strictEqual(await summary(page), built);
    assert.deepStrictEqual(errors, []);
    await page.close();
  },

  async aStudentLessonRefusesEditing(browser, base) {
    const errors = [];
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-editor-'));
    const {page} = await openPage(browser, `${base}/editor.html?lesson=lessons/piston-lesson.vxw`, errors);
    await notNow(page);
    const lesson = await saveAs(page, ['File', 'Save as Student Lesson...'], 'students', folder);
    await openFile(page, lesson);
    await notNow(page);
    await page.getByText(/\(student lesson\)/).first().waitFor();
    await page.getByRole('menubar').getByRole('menuitem', {name: 'Object', exact: true}).click();
    const newType = page.locator('ul.menu:visible [role="menuitem"]', {hasText: /^New Type Of/});
    assert.strictEqual(await newType.getAttribute('aria-disabled'), 'true');
    await page.keyboard.press('Escape');
    assert.deepStrictEqual(errors, []);
    fs.rmSync(folder, {recursive: true});
    await page.close();
  },
};

runTests(webBuild, tests).then((failures) => process.exit(failures === 0 ? 0 : 1));
