// The editor page: renders what the program's core describes (menus,
// toolbar, view, console, dialogs) and hands back what the person does.
// Nothing here decides what an item does or when it is allowed.
import {$, banner, call, canvas, context, json, page, previewCanvas} from './editor-page.js';
import {closeMenus, closeMenusOutside, focusMenuButton, keyName, menuOpen, refreshMenus, shortcutItem, showMenu,
        perform} from './editor-menus.js';
import {draw, resize, wireView} from './editor-view.js';
import {refreshConsole, showConsole, wireConsole} from './editor-console.js';
import {dialogsOpen, syncRequests} from './editor-dialogs.js';
import {download, openHelp, pickedFile, putFile, readFile} from './editor-files.js';
import {hold, keep, recover} from './editor-storage.js';

let blinkShown = false;
let resolveReady;
const ready = new Promise((resolve) => { resolveReady = resolve; });

page.afterAction = afterAction;
page.syncRequests = syncRequests;

// ---- What the core asked for ------------------------------------------------

function carryOut(order) {
  switch (order.do) {
    case 'console': showConsole(order.shown); break;
    case 'focus-view': canvas.focus({preventScroll: true}); break;
    case 'print': window.print(); break;
    case 'help': openHelp(order.address); break;
    case 'clipboard':
      navigator.clipboard.writeText(order.text).then(() => banner('Copied.'),
          () => banner('The browser did not allow copying.', 'error'));
      break;
    case 'copy-picture':
      canvas.toBlob((blob) => navigator.clipboard.write([new ClipboardItem({'image/png': blob})])
          .then(() => banner('The picture was copied.'),
                () => banner('The browser did not allow copying the picture.', 'error')));
      break;
    case 'entry': {
      const entry = $('console-entry');
      entry.focus();
      document.execCommand(order.edit);
      break;
    }
    case 'new-tab': window.open(location.pathname, '_blank'); break;
    case 'exit': window.close(); break;
    case 'about':
      banner('Talvex: molecular dynamics for chemistry lessons. Each tab holds one world.');
      break;
    case 'whats-this':
      banner('Hover over a menu item or a tool to read what it does.');
      break;
    default: break;
  }
}

let menusDirty = true;
function afterAction() {
  const news = json('tv_ed_news');
  for (const text of news.banners) {
    banner(text, /error|unable|couldn't|could not/i.test(text) ? 'error' : '');
  }
  for (const path of news.downloads) download(path);
  for (const order of news.orders) carryOut(order);
  keep(news.keep);
  hold(news.held);
  if (news.redraw) page.dirty = true;
  if (news.menus) menusDirty = true;
  document.title = `${news.title} — Talvex`;
  $('doc-title').textContent = news.title;
  if (news.requests || dialogsOpen()) syncRequests();
  refreshConsole();
  return news;
}

function frame() {
  if (page.engine) {
    // As behind the desktop's open menus, the world waits while one is open.
    if (!menuOpen()) call('tv_ed_tick', 'number', [], []);
    afterAction();
    if (page.dirty || call('tv_ed_running', 'number', [], []) === 1) draw();
    if (menusDirty && !menuOpen()) {
      refreshMenus();
      menusDirty = false;
    }
    $('status').textContent = call('tv_ed_status', 'string', ['number'], [blinkShown ? 1 : 0]);
  }
  requestAnimationFrame(frame);
}

function wirePage() {
  $('open-file').addEventListener('change', (event) => pickedFile(event.target.files[0]));
  $('open-file').addEventListener('cancel', () => pickedFile(null));
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && menuOpen()) {
      closeMenus(false);
      focusMenuButton();
      event.preventDefault();
      return;
    }
    if (dialogsOpen() && event.target.closest && event.target.closest('dialog')) return;
    if (event.key === 'F10' && !event.shiftKey) {
      event.preventDefault();
      const first = $('menubar').children[0];
      first.focus();
      return;
    }
    if (event.altKey && !event.ctrlKey && event.key.length === 1) {
      const index = [...$('menubar').children].findIndex((b) => b.dataset.letter === event.key.toLowerCase());
      if (index >= 0) {
        event.preventDefault();
        showMenu(index, true);
        return;
      }
    }
    const inEntry = event.target === $('console-entry');
    const item = shortcutItem(event);
    if (!item) return;
    // The entry line keeps its own Ctrl+C, Ctrl+V and Ctrl+X when it has no other owner.
    if (!item.enabled) return;
    if (inEntry && ['Ctrl+C', 'Ctrl+V', 'Ctrl+X'].includes(keyName(event))) return;
    event.preventDefault();
    perform(item.item);
  });
  document.addEventListener('pointerdown', (event) => closeMenusOutside(event.target));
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
    const file = event.dataTransfer.files[0];
    if (!file) return;
    readFile(file, (path) => {
      if (!path) return;
      call('tv_ed_open', null, ['string'], [path]);
      afterAction();
      resize();
    });
  });
  // Leaving with changes asks first.
  window.addEventListener('beforeunload', (event) => {
    if (page.engine && call('tv_ed_modified', 'number', [], []) === 1) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
  setInterval(() => { blinkShown = !blinkShown; }, 500);
}

// ---- What tests (and curious teachers) can call --------------------------------

window.talvex = {
  ready,
  saveText: () => call('tv_ed_save_text', 'string', [], []),
  fingerprint: () => call('tv_ed_fingerprint', 'string', [], []),
  summary: () => call('tv_ed_summary', 'string', [], []),
  // Starts noting the steps the core is given; steps() hands them over.
  recordSteps: () => { page.steps = []; resize(); },
  steps: () => page.steps,
  // Every form, one on another, each answered in turn by the person.
  everyForm: () => { call('tv_ed_every_form', null, [], []); syncRequests(); },
  modified: () => call('tv_ed_modified', 'number', [], []) === 1,
  quantity: (name) => call('tv_quantity', 'number', ['string'], [name]),
  // Where a point of the world (nm) is on the page, in CSS pixels.
  worldToPage: (x, y) => {
    const [dx, dy] = JSON.parse(call('tv_ed_world_to_device', 'string', ['number', 'number'], [x, y]));
    const box = canvas.getBoundingClientRect();
    return {x: box.left + dx * box.width / canvas.width, y: box.top + dy * box.height / canvas.height};
  },
};

// ---- Start -----------------------------------------------------------------------

window.addEventListener('error', (event) => banner(`Something went wrong: ${event.message}`, 'error'));
window.addEventListener('unhandledrejection', (event) => {
  const reason = event.reason;
  banner(`Something went wrong: ${reason && reason.message ? reason.message : reason}`, 'error');
});
const colours = new Map();
if (typeof createTalvex !== 'function') {
  banner('The editor could not start: talvex-player.js is missing.', 'error');
} else createTalvex({print: () => {}, printErr: (text) => console.warn(text)}).then((module) => {
  page.engine = module;
  page.engine.talvexContexts = [context, previewCanvas.getContext('2d')];
  page.engine.talvexColour = (rgb) => {
    let colour = colours.get(rgb);
    if (!colour) {
      colour = `rgb(${(rgb >> 16) & 255},${(rgb >> 8) & 255},${rgb & 255})`;
      colours.set(rgb, colour);
    }
    return colour;
  };
  page.engine.talvexFont = (px, bold, face) =>
    `${bold ? 'bold ' : ''}${px}px "${face}", Arial, sans-serif`;
  // A picture of the view at a scale, for Export Picture.
  page.engine.talvexPng = (scale) => {
    const picture = document.createElement('canvas');
    picture.width = Math.round(canvas.width * scale);
    picture.height = Math.round(canvas.height * scale);
    const url = picture.toDataURL === undefined ? null : (() => {
      const paint = picture.getContext('2d');
      paint.fillStyle = 'white';
      paint.fillRect(0, 0, picture.width, picture.height);
      paint.drawImage(canvas, 0, 0, picture.width, picture.height);
      return picture.toDataURL('image/png');
    })();
    if (!url) return null;
    return Uint8Array.from(atob(url.split(',')[1]), (c) => c.charCodeAt(0));
  };
  const tab = window.crypto && crypto.randomUUID ? crypto.randomUUID()
            : `${Date.now()}-${Math.random().toString(36).slice(2)}`;
  call('tv_ed_start', null, ['string'], [tab]);
  wireView();
  wireConsole();
  wirePage();
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  // What Export as Web Page puts together: the player's page and its
  // one-file module, fetched once the editor has settled.
  setTimeout(() => {
    const parts = [['index.html', '/web/site/index.html'], ['player.js', '/web/site/player.js'],
                   ['player.css', '/web/site/player.css'],
                   ['single/talvex-player-single.js', '/web/single/talvex-player-single.js']];
    for (const folder of ['/web', '/web/site', '/web/single']) {
      try { page.engine.FS.mkdir(folder); } catch (error) { /* there already */ }
    }
    for (const [address, path] of parts) {
      fetch(address).then((response) => (response.ok ? response.arrayBuffer() : null))
          .then((bytes) => { if (bytes) page.engine.FS.writeFile(path, new Uint8Array(bytes)); })
          .catch(() => {});
    }
  }, 1500);
  refreshMenus();
  resize();
  const lesson = new URLSearchParams(location.search).get('lesson');
  // Unsaved work of a tab that went is offered first, over an empty world.
  let opened = recover().then(() => {
    if (!lesson) call('tv_ed_offer_recovery', null, [], []);
  });
  if (lesson) {
    const url = new URL(lesson, location.href);
    if (url.origin !== location.origin) {
      banner('The editor opens lessons from this site only; open others with File > Open.', 'error');
    } else {
      opened = opened.then(() => fetch(url)).then((response) => {
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
        return response.arrayBuffer();
      }).then((buffer) => {
        const path = putFile(new Uint8Array(buffer), decodeURIComponent(url.pathname.split('/').pop()));
        if (path) call('tv_ed_open_now', 'number', ['string'], [path]);
        resize();
      }, (error) => banner(`Could not open the lesson ${url.href}: ${error.message}`, 'error'));
    }
  }
  // From the player's Edit button: the world as it stood there.
  if (new URLSearchParams(location.search).get('from') === 'player') {
    opened = opened.then(() => {
      const handed = JSON.parse(sessionStorage.getItem('talvex-edit') || 'null');
      sessionStorage.removeItem('talvex-edit');
      if (!handed) return;
      const path = putFile(new TextEncoder().encode(handed.text), handed.name);
      if (path) call('tv_ed_open_now', 'number', ['string'], [path]);
      resize();
    });
  }
  opened.finally(() => {
    // A student lesson opens for editing only once unlocked, with the question.
    if (lesson !== null || new URLSearchParams(location.search).get('from') === 'player') {
      call('tv_ed_offer_unlock', null, [], []);
    }
    afterAction();
    requestAnimationFrame(frame);
    resolveReady();
  });
}, (error) => banner(`The editor could not start: ${error.message || error}`, 'error'));
