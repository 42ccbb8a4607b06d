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

  // The canvas fits the world's own shape into the stage, so no grey bands
  // surround it; zoomed in (a phone), the stage scrolls. Its backing store
  // follows every change of the stage's size, banners coming and going too.
  let zoom = 0;  // 0: chosen for the screen; otherwise a factor of the fitted size
  function aspect() { return engine && loaded ? call('tv_world_aspect', 'number', [], []) : 4 / 3; }
  function resize() {
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    let width = Math.max(1, stage.clientWidth), height = Math.max(1, stage.clientHeight);
    if (engine) {
      [width, height] = call('tv_fit_view', 'string', ['number', 'number', 'number', 'number'],
                             [width, height, aspect(), zoom]).split(' ').map(Number);
    }
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    if (engine) call('tv_resize', null, ['number', 'number', 'number'], [width, height, ratio]);
    dirty = true;
  }

  function setZoom(change) {
    if (!engine) return;
    const stage = $('stage');
    zoom = call('tv_change_zoom', 'number', ['number', 'number', 'number', 'number', 'number'],
                [zoom, change, stage.clientWidth, stage.clientHeight, aspect()]);
    resize();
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
    // A page inside another (a learning platform's frame) may not download:
    // the data is shown to be selected and copied instead.
    if (window.self !== window.top) {
      showData(path.split('/').pop(), data);
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: 'text/plain'}));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function showData(name, data) {
    const panel = $('data-panel');
    $('data-title').textContent = `${name}: select the data and copy it`;
    $('data-text').value = data;
    panel.hidden = false;
    $('data-text').focus();
    $('data-text').select();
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

  // The texts are there to be read at any time; what a screen reader says
  // by itself is only what changed when the lesson reached a pause.
  let pausedBefore = false;
  let textsAtLastPause = [];
  function refreshTexts() {
    const texts = call('tv_texts', 'string', [], []);
    if (texts === lastTexts) return;
    lastTexts = texts;
    $('texts').textContent = list(texts).join('\n\n');
  }

  function announceAtPause() {
    const paused = call('tv_waiting_at_pause', 'number', [], []) === 1;
    if (paused && !pausedBefore) {
      const texts = list(call('tv_texts', 'string', [], []));
      const changed = texts.filter((text) => !textsAtLastPause.includes(text));
      textsAtLastPause = texts;
      if (changed.length) $('announce').textContent = changed.join('\n\n');
    }
    pausedBefore = paused;
  }

  function frame() {
    if (engine && loaded) {
      if (call('tv_tick', 'number', [], []) === 1) dirty = true;
      showEngineNews();
      if (dirty || call('tv_running', 'number', [], []) === 1) draw();
      refreshControls();
      announceAtPause();
    }
    requestAnimationFrame(frame);
  }

  // Opens a file's bytes, handed to the engine through its heap (a lesson of
  // megabytes would overflow the stack). A file that is not a lesson leaves
  // the open lesson as it is.
  function open(bytes, name) {
    const at = engine._malloc(Math.max(1, bytes.length));
    let problem;
    try {
      engine.HEAPU8.set(bytes, at);
      problem = call('tv_open', 'string', ['number', 'number', 'string'], [at, bytes.length, name]);
    } finally {
      engine._free(at);
    }
    if (problem) {
      banner(problem, 'error');
      return false;
    }
    $('lesson-name').textContent = name;
    document.title = name + ' — Talvex';
    for (const old of document.querySelectorAll('.banner:not(.error)')) old.remove();
    $('value-form').hidden = true;
    loaded = true;
    pausedBefore = false;
    textsAtLastPause = [];
    resize();
    showEngineNews();
    if (call('tv_autorun_offered', 'number', [], []) === 1) {
      banner('This lesson is meant to play from its start. Play it now?', 'question', [
        ['Play', () => answerAutorun(true), true],
        ['Not now', () => answerAutorun(false)],
      ]);
    } else if (call('tv_waits_for_run', 'number', [], []) === 1) {
      banner('This world does not play by itself: press Run (or R) to start it.', 'question');
    }
    draw();
    refreshControls();
    refreshTexts();
    canvas.focus();
    return true;
  }

  function answerAutorun(play) {
    for (const question of document.querySelectorAll('.banner.question')) question.remove();
    call('tv_answer_autorun', null, ['number'], [play ? 1 : 0]);
    dirty = true;
    canvas.focus();
  }

  function loadFile(file) {
    if (!file) return;
    file.arrayBuffer().then((buffer) => open(new Uint8Array(buffer), file.name),
                            (error) => banner(`Could not read ${file.name}: ${error.message}`, 'error'));
  }

  function fetchLesson(url) {
    return fetch(url).then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      return response.arrayBuffer();
    }).then((buffer) => open(new Uint8Array(buffer),
                             decodeURIComponent(url.pathname.split('/').pop()) || 'lesson.vxw'),
            (error) => banner(`Could not open the lesson ${url.href}: ${error.message}`, 'error'));
  }

  // A lesson from this site opens at once. One from another site is fetched
  // only when the person agrees, with the site named: a link could otherwise
  // show anything and send each student's address anywhere.
  function loadFromAddress(address) {
    let url;
    try {
      url = new URL(address, location.href);
    } catch (error) {
      banner(`"${address}" is not an address of a lesson.`, 'error');
      return Promise.resolve();
    }
    if (url.protocol !== 'http:' && url.protocol !== 'https:') {
      banner(`Lessons open only from web addresses, not from "${url.protocol}" ones.`, 'error');
      return Promise.resolve();
    }
    if (url.origin === location.origin) return fetchLesson(url);
    return new Promise((resolve) => {
      resolveReady();  // the page is ready while the question waits
      banner(`This link opens a lesson from another site, ${url.host}. Open it?`, 'question', [
        [`Open from ${url.host}`, () => fetchLesson(url).then(resolve), true],
        ['Don\u2019t open', () => resolve()],
      ]);
    });
  }

  function embeddedBytes(lesson) {
    return Uint8Array.from(atob(lesson.base64), (c) => c.charCodeAt(0));
  }

  // ---- Input ----------------------------------------------------------------------

  function key(code) {
    call('tv_key', null, ['number'], [code]);
    dirty = true;
  }

  // Small knobs and buttons answer a touch within 12 CSS px of their middle:
  // a press near one lands on it, and its drag keeps that offset.
  const REACH = 12;
  let grabOffset = [0, 0];
  function nearestSpot(x, y) {
    let best = null, bestDistance = Infinity;
    for (const spot of window.talvex.hotSpots()) {
      const cx = (spot.left + spot.right) / 2, cy = (spot.top + spot.bottom) / 2;
      const halfWidth = Math.max((spot.right - spot.left) / 2, REACH);
      const halfHeight = Math.max((spot.bottom - spot.top) / 2, REACH);
      if (Math.abs(x - cx) > halfWidth || Math.abs(y - cy) > halfHeight) continue;
      const inside = x >= spot.left && x <= spot.right && y >= spot.top && y <= spot.bottom;
      if (inside) return null;  // on it already
      const distance = Math.hypot(x - cx, y - cy);
      if (distance < bestDistance) best = [cx, cy], bestDistance = distance;
    }
    return best;
  }

  function mouse(kind, event) {
    const box = canvas.getBoundingClientRect();
    let cssX = event.clientX - box.left, cssY = event.clientY - box.top;
    if (kind === 0) {
      const near = event.pointerType === 'mouse' ? null : nearestSpot(cssX, cssY);
      grabOffset = near ? [near[0] - cssX, near[1] - cssY] : [0, 0];
    }
    cssX += grabOffset[0];
    cssY += grabOffset[1];
    // Each axis with its own ratio: the backing store need not keep the shape exactly.
    const x = Math.round(cssX * canvas.width / Math.max(1, box.width));
    const y = Math.round(cssY * canvas.height / Math.max(1, box.height));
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
    // A touch moves the world only while it presses; a mouse also hovers
    // (the cursor follows the hot spots).
    let pressing = false;
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // a pointer the browser no longer knows: the press still counts
      }
      pressing = true;
      canvas.focus();
      mouse(0, event);
    });
    canvas.addEventListener('pointermove', (event) => {
      if (pressing || event.pointerType === 'mouse') mouse(1, event);
    });
    canvas.addEventListener('pointerup', (event) => {
      if (event.button !== 0 || !pressing) return;
      pressing = false;
      mouse(2, event);
    });
    $('open').addEventListener('click', () => $('file').click());
    // The editor opens on the world as it stands; a one-file lesson has no
    // editor beside it.
    if (window.TALVEX_LESSON || location.protocol === 'file:') {
      $('edit').hidden = true;
    } else {
      $('edit').addEventListener('click', () => {
        if (!engine || !loaded) return;
        try {
          sessionStorage.setItem('talvex-edit', JSON.stringify({
            name: $('lesson-name').textContent || 'lesson.vxw',
            text: call('tv_save_text', 'string', [], []),
          }));
        } catch (error) {
          banner(`The editor could not be given this world: ${error.message}`, 'error');
          return;
        }
        location.href = 'editor.html?from=player';
      });
    }
    $('zoom-in').addEventListener('click', () => setZoom(1.25));
    $('zoom-out').addEventListener('click', () => setZoom(0.8));
    $('data-close').addEventListener('click', () => { $('data-panel').hidden = true; canvas.focus(); });
    // Keys go to the lesson only from the world's own view (or nowhere in
    // particular): a focused button, field or link keeps its own keys.
    document.addEventListener('keydown', (event) => {
      const target = event.target;
      const forTheWorld = target === canvas || target === document.body ||
                          target === document.documentElement;
      if (!forTheWorld || event.ctrlKey || event.metaKey || event.altKey) return;
      if (!engine || !loaded) return;
      // The lesson's keys are the core's: sliders, run and stop, a pause's key.
      const answer = call('tv_press_key', 'string', ['string'], [event.key]);
      if (!answer) return;
      const announce = answer.slice(answer.indexOf('\t') + 1);
      if (announce) $('announce').textContent = announce;
      dirty = true;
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
    new ResizeObserver(() => resize()).observe($('stage'));
    setInterval(() => { blinkShown = !blinkShown; }, 500);
    setInterval(() => { if (engine && loaded) refreshTexts(); }, 1000);
  }

  // ---- The front page -------------------------------------------------------------

  // With no lesson asked for, the page lists the example lessons.
  function showGallery() {
    return fetch('lessons/index.json').then((response) => {
      if (!response.ok) throw new Error(response.statusText);
      return response.json();
    }).then((lessons) => {
      const list = $('lesson-list');
      for (const lesson of lessons) {
        const item = document.createElement('li');
        const picture = document.createElement('img');
        picture.src = `lessons/${lesson.picture}`;
        picture.alt = `${lesson.title}: the world as the lesson shows it`;
        picture.loading = 'lazy';
        const title = document.createElement('h2');
        title.textContent = lesson.title;
        const line = document.createElement('p');
        line.textContent = lesson.line;
        const links = document.createElement('div');
        links.className = 'links';
        const play = document.createElement('a');
        play.className = 'button primary';
        play.href = `?lesson=lessons/${encodeURIComponent(lesson.file)}`;
        play.textContent = 'Play';
        play.setAttribute('aria-label', `Play ${lesson.title}`);
        const edit = document.createElement('a');
        edit.className = 'button';
        edit.href = `editor.html?lesson=lessons/${encodeURIComponent(lesson.file)}`;
        edit.textContent = 'Edit';
        edit.setAttribute('aria-label', `Edit ${lesson.title}`);
        links.append(play, edit);
        item.append(picture, title, line, links);
        list.appendChild(item);
      }
      document.body.classList.add('front');
      $('gallery').hidden = false;
    }).catch(() => {
      banner('Open a lesson (.vxw) with “Open lesson…”, or drop one on the page.', 'question');
    });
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
    // Plays the whole history at once, as talvex-cli fingerprint --replay does.
    replayToEnd: () => { call('tv_replay_headless', null, [], []); dirty = true; },
    // Clickable areas in CSS pixels of the canvas: {type, code, left, top, right, bottom}.
    hotSpots: () => {
      const rx = canvas.width / Math.max(1, canvas.clientWidth);
      const ry = canvas.height / Math.max(1, canvas.clientHeight);
      return list(call('tv_hot_spots', 'string', [], [])).map((line) => {
        const [type, code, left, top, right, bottom] = line.split('\x1f');
        return {type, code: Number(code), left: left / rx, top: top / ry,
                right: right / rx, bottom: bottom / ry};
      });
    },
  };

  // ---- Start ----------------------------------------------------------------------

  wireInput();
  // Once visited, the site works offline (a one-file lesson needs nothing).
  if ('serviceWorker' in navigator && location.protocol.startsWith('http') && !window.TALVEX_LESSON) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  window.addEventListener('error', (event) => banner(`Something went wrong: ${event.message}`, 'error'));
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason;
    banner(`Something went wrong: ${reason && reason.message ? reason.message : reason}`, 'error');
  });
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
    if (new URLSearchParams(location.search).has('edit')) {
      location.replace(`editor.html${lesson ? '?lesson=' + encodeURIComponent(lesson) : ''}`);
      return;
    }
    let opened;
    if (window.TALVEX_LESSON) {
      opened = Promise.resolve(open(embeddedBytes(window.TALVEX_LESSON), window.TALVEX_LESSON.name));
    } else if (lesson) {
      opened = loadFromAddress(lesson);
    } else {
      opened = showGallery();
    }
    requestAnimationFrame(frame);
    opened.catch((error) => banner(`Could not open the lesson: ${error.message || error}`, 'error'))
          .finally(resolveReady);
  }, (error) => banner(`The player could not start: ${error.message || error}`, 'error'));
})();
