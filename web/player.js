// The lesson player page: opens a lesson, plays it at its pace through the
// engine (talvex-player.js), and turns the engine's questions into banners
// and fields that never block the page.
(function () {
  'use strict';

  const SEPARATOR = '\x1e';
  const CURSORS = ['default', 'text', 'ew-resize', 'ns-resize', 'nwse-resize', 'nesw-resize',
                   'move', 'crosshair'];
  const REPLAY_STATES = {1: 'idle', 2: 'paused', 3: 'replaying', 4: 'fast-forward',
                         6: 'paused-outside'};
  const BANNER_SECONDS = 10;

  const $ = (id) => document.getElementById(id);
  const canvas = $('view');
  const context = canvas.getContext('2d');

  let engine = null;
  let loaded = false;
  let dirty = true;
  let blinkShown = false;
  let lastTexts = '';
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  // ---- Banners ----------------------------------------------------------------

  function banner(text, kind, actions) {
    const box = document.createElement('div');
    box.className = 'banner' + (kind ? ' ' + kind : '');
    const words = document.createElement('span');
    words.className = 'text';
    words.textContent = text;
    box.appendChild(words);
    const close = () => box.remove();
    for (const [label, act, primary] of actions || []) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      if (primary) button.className = 'primary';
      button.addEventListener('click', () => { close(); act(); });
      box.appendChild(button);
    }
    if (!actions) {
      const x = document.createElement('button');
      x.type = 'button';
      x.className = 'close';
      x.setAttribute('aria-label', 'Dismiss');
      x.textContent = '×';
      x.addEventListener('click', close);
      box.appendChild(x);
      if (kind !== 'error') setTimeout(close, BANNER_SECONDS * 1000);
    }
    $('banners').appendChild(box);
    return box;
  }

  function list(text) { return text ? text.split(SEPARATOR) : []; }

  // ---- The engine's side of the page -------------------------------------------

  function call(name, returns, types, args) { return engine.ccall(name, returns, types, args); }

  function resize() {
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, stage.clientWidth), height = Math.max(1, stage.clientHeight);
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    if (engine) call('tv_resize', null, ['number', 'number', 'number'], [width, height, ratio]);
    dirty = true;
  }

  function draw() {
    context.globalCompositeOperation = 'source-over';
    context.fillStyle = 'white';
    context.fillRect(0, 0, canvas.width, canvas.height);
    call('tv_draw', null, [], []);
    dirty = false;
  }

  function showEngineNews() {
    for (const text of list(call('tv_take_banners', 'string', [], []))) {
      banner(text, /error|unable|couldn't|could not/i.test(text) ? 'error' : '');
    }
    for (const path of list(call('tv_take_exports', 'string', [], []))) download(path);
    const request = list(call('tv_take_value_request', 'string', [], []));
    if (request.length === 5) askValue(request);
  }

  function download(path) {
    const data = engine.FS.readFile(path, {encoding: 'utf8'});
    engine.FS.unlink(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'text/plain'}));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // A slider's value box was clicked: the value is typed into a field of the page.
  function askValue([quantity, current, minimum, maximum, units]) {
    const form = $('value-form');
    const input = $('value-input');
    $('value-label').textContent = `${quantity} (${Number(minimum)} to ${Number(maximum)} ${units})`;
    input.min = minimum;
    input.max = maximum;
    input.value = Number(current);
    form.hidden = false;
    form.dataset.quantity = quantity;
    input.focus();
    input.select();
  }

  function refreshControls() {
    const running = call('tv_running', 'number', [], []) === 1;
    const paused = call('tv_waiting_at_pause', 'number', [], []) === 1;
    $('run').textContent = running ? 'Stop' : 'Run';
    $('continue').disabled = !paused;
    $('continue').classList.toggle('primary', paused);
    $('status').textContent = call('tv_status', 'string', ['number'], [blinkShown ? 1 : 0]);
  }

  function refreshTexts() {
    const texts = call('tv_texts', 'string', [], []);
    if (texts === lastTexts) return;
    lastTexts = texts;
    $('texts').textContent = list(texts).join('\n\n');
  }

  function frame() {
    if (engine && loaded) {
      if (call('tv_tick', 'number', [], []) === 1) dirty = true;
      showEngineNews();
      if (dirty || call('tv_running', 'number', [], []) === 1) draw();
      refreshControls();
    }
    requestAnimationFrame(frame);
  }

  function load(text, name) {
    $('lesson-name').textContent = name;
    document.title = name + ' — Talvex';
    $('banners').replaceChildren();
    $('value-form').hidden = true;
    call('tv_load', null, ['string', 'string'], [text, name]);
    loaded = true;
    resize();
    showEngineNews();
    if (call('tv_autorun_offered', 'number', [], []) === 1) {
      banner('This lesson is meant to play from its start. Play it now?', 'question', [
        ['Play', () => answerAutorun(true), true],
        ['Not now', () => answerAutorun(false)],
      ]);
    }
    draw();
    refreshControls();
    refreshTexts();
    canvas.focus();
  }

  function answerAutorun(play) {
    for (const question of document.querySelectorAll('.banner.question')) question.remove();
    call('tv_answer_autorun', null, ['number'], [play ? 1 : 0]);
    dirty = true;
    canvas.focus();
  }

  function loadFile(file) {
    if (!file) return;
    file.text().then((text) => load(text, file.name),
                      (error) => banner(`Could not read ${file.name}: ${error.message}`, 'error'));
  }

  function loadFromUrl(url) {
    return fetch(url).then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return response.text();
    }).then((text) => load(text, decodeURIComponent(url.split('/').pop().split('?')[0])),
            (error) => banner(`Could not open the lesson ${url}: ${error.message}`, 'error'));
  }

  function decodeEmbedded(lesson) {
    const bytes = Uint8Array.from(atob(lesson.base64), (c) => c.charCodeAt(0));
    return new TextDecoder().decode(bytes);
  }

  // ---- Input ----------------------------------------------------------------------

  function key(code) {
    call('tv_key', null, ['number'], [code]);
    dirty = true;
  }

  function mouse(kind, event) {
    const ratio = canvas.width / Math.max(1, canvas.clientWidth);
    const box = canvas.getBoundingClientRect();
    const x = Math.round((event.clientX - box.left) * ratio);
    const y = Math.round((event.clientY - box.top) * ratio);
    const cursor = call('tv_mouse', 'number', ['number', 'number', 'number'], [kind, x, y]);
    canvas.style.cursor = CURSORS[cursor] || 'default';
    dirty = true;
    showEngineNews();
  }

  function wireInput() {
    $('run').addEventListener('click', () => { call('tv_run_or_stop', null, [], []); dirty = true; });
    $('continue').addEventListener('click', () => { key(32); canvas.focus(); });
    $('restart').addEventListener('click', () => {
      $('banners').replaceChildren();
      call('tv_restart', null, [], []);
      resize();
    });
    $('file').addEventListener('change', (event) => loadFile(event.target.files[0]));
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      canvas.setPointerCapture(event.pointerId);
      canvas.focus();
      mouse(0, event);
    });
    canvas.addEventListener('pointermove', (event) => mouse(1, event));
    canvas.addEventListener('pointerup', (event) => { if (event.button === 0) mouse(2, event); });
    document.addEventListener('keydown', (event) => {
      if (event.target instanceof HTMLInputElement || event.ctrlKey || event.metaKey || event.altKey) {
        return;
      }
      if (event.key === 'r' || event.key === 'R') {
        call('tv_run_or_stop', null, [], []);
      } else if (event.key.length === 1) {
        key(event.key.charCodeAt(0));
      } else if (event.key === 'Enter') {
        key(13);
      } else {
        return;
      }
      event.preventDefault();
    });
    $('value-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const form = $('value-form');
      const value = Number($('value-input').value);
      if (!call('tv_set_quantity', 'number', ['string', 'number'], [form.dataset.quantity, value])) {
        banner(`${value} is not a value ${form.dataset.quantity} can take.`, 'error');
      }
      form.hidden = true;
      dirty = true;
      canvas.focus();
    });
    $('value-cancel').addEventListener('click', () => { $('value-form').hidden = true; });
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      $('drop-hint').hidden = false;
    });
    document.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) $('drop-hint').hidden = true;
    });
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      $('drop-hint').hidden = true;
      loadFile(event.dataTransfer.files[0]);
    });
    window.addEventListener('resize', resize);
    setInterval(() => { blinkShown = !blinkShown; }, 500);
    setInterval(() => { if (engine && loaded) refreshTexts(); }, 1000);
  }

  // ---- What tests (and curious teachers) can call --------------------------------

  window.talvex = {
    ready,
    replayState: () => REPLAY_STATES[call('tv_replay_state', 'number', [], [])],
    quantity: (name) => call('tv_quantity', 'number', ['string'], [name]),
    setQuantity: (name, value) =>
      call('tv_set_quantity', 'number', ['string', 'number'], [name, value]) === 1,
    key: (code) => key(code === undefined ? 32 : code),
    step: (n) => { call('tv_step', null, ['number'], [n]); dirty = true; },
    fingerprint: () => call('tv_fingerprint', 'string', [], []),
    summary: () => call('tv_summary', 'string', [], []),
    answerAutorun,
    running: () => call('tv_running', 'number', [], []) === 1,
    waitingAtPause: () => call('tv_waiting_at_pause', 'number', [], []) === 1,
    saveText: () => call('tv_save_text', 'string', [], []),
    // Clickable areas in CSS pixels of the canvas: {type, code, left, top, right, bottom}.
    hotSpots: () => {
      const ratio = canvas.width / Math.max(1, canvas.clientWidth);
      return list(call('tv_hot_spots', 'string', [], [])).map((line) => {
        const [type, code, left, top, right, bottom] = line.split('\x1f');
        return {type, code: Number(code), left: left / ratio, top: top / ratio,
                right: right / ratio, bottom: bottom / ratio};
      });
    },
  };

  // ---- Start ----------------------------------------------------------------------

  wireInput();
  window.addEventListener('error', (event) => banner(`Something went wrong: ${event.message}`, 'error'));
  if (typeof createTalvex !== 'function') {
    banner('The player could not start: talvex-player.js is missing.', 'error');
    return;
  }
  const colours = new Map();
  createTalvex({print: () => {}, printErr: (text) => console.warn(text)}).then((module) => {
    engine = module;
    engine.talvexContexts = [context];
    engine.talvexColour = (rgb) => {
      let colour = colours.get(rgb);
      if (!colour) {
        colour = `rgb(${(rgb >> 16) & 255},${(rgb >> 8) & 255},${rgb & 255})`;
        colours.set(rgb, colour);
      }
      return colour;
    };
    engine.talvexFont = (px, bold, face) =>
      `${bold ? 'bold ' : ''}${px}px "${face}", Arial, sans-serif`;
    resize();
    const lesson = new URLSearchParams(location.search).get('lesson');
    let opened;
    if (window.TALVEX_LESSON) {
      opened = Promise.resolve(load(decodeEmbedded(window.TALVEX_LESSON), window.TALVEX_LESSON.name));
    } else if (lesson) {
      opened = loadFromUrl(lesson);
    } else {
      banner('Open a lesson (.vxw) with “Open lesson…”, or drop one on the page.', 'question', []);
      opened = Promise.resolve();
    }
    opened.then(() => { resolveReady(); requestAnimationFrame(frame); });
  }, (error) => banner(`The player could not start: ${error.message || error}`, 'error'));
})();
