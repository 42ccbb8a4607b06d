// The editor page: renders what the program's core describes (menus,
// toolbar, view, console, dialogs) and hands back what the person does.
// Nothing here decides what an item does or when it is allowed.
(function () {
  'use strict';

  const CURSORS = ['default', 'text', 'ew-resize', 'ns-resize', 'nwse-resize', 'nesw-resize',
                   'move', 'crosshair'];
  const BANNER_SECONDS = 10;
  const LONG_PRESS_MS = 550;

  const $ = (id) => document.getElementById(id);
  const canvas = $('view');
  const context = canvas.getContext('2d');
  const previewCanvas = document.createElement('canvas');

  let engine = null;
  let blinkShown = false;
  let menus = null;
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  // What the person did, as the core was told it, when a test asks for it:
  // the same steps given to the core natively must make the same world.
  const STEPS = new Set(['tv_ed_resize', 'tv_ed_perform', 'tv_ed_submenu', 'tv_ed_mouse', 'tv_ed_right',
                         'tv_ed_key', 'tv_ed_submit', 'tv_ed_edit', 'tv_ed_press', 'tv_ed_choose_lines',
                         'tv_ed_act', 'tv_ed_option', 'tv_ed_pair', 'tv_ed_next_pair', 'tv_ed_make_active',
                         'tv_ed_details', 'tv_ed_control', 'tv_ed_monitor_type', 'tv_ed_close',
                         'tv_ed_answer', 'tv_ed_answer_file']);
  let steps = null;
  function call(name, returns, types, args) {
    if (steps && STEPS.has(name)) steps.push([name, ...args]);
    return engine.ccall(name, returns, types, args);
  }
  const json = (name, types, args) => JSON.parse(call(name, 'string', types || [], args || []));

  // ---- Banners -------------------------------------------------------------------

  function banner(text, kind) {
    const box = document.createElement('div');
    box.className = 'banner' + (kind ? ' ' + kind : '');
    const words = document.createElement('span');
    words.textContent = text;
    box.appendChild(words);
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.setAttribute('aria-label', 'Dismiss');
    close.textContent = '×';
    close.addEventListener('click', () => box.remove());
    box.appendChild(close);
    if (kind !== 'error') setTimeout(() => box.remove(), BANNER_SECONDS * 1000);
    $('banners').appendChild(box);
  }

  // ---- Menus and toolbar -----------------------------------------------------------

  // "Save &As..." -> label with its access letter marked, and the letter.
  function accessLabel(label) {
    const span = document.createElement('span');
    let letter = '';
    const at = label.search(/&[^&]/);
    if (at < 0) {
      span.textContent = label.replace(/&&/g, '&');
      return {span, letter};
    }
    letter = label[at + 1].toLowerCase();
    span.append(label.slice(0, at).replace(/&&/g, '&'));
    const u = document.createElement('u');
    u.textContent = label[at + 1];
    span.append(u, label.slice(at + 2).replace(/&&/g, '&'));
    return {span, letter};
  }
  const plain = (label) => label.replace(/&(.)/g, '$1');

  let openMenu = null;  // {button, list}

  function closeMenus(focusView) {
    if (!openMenu) return;
    openMenu.list.remove();
    openMenu.button.setAttribute('aria-expanded', 'false');
    openMenu = null;
    if (focusView) canvas.focus({preventScroll: true});
  }

  function perform(item) {
    closeMenus(true);
    call('tv_ed_perform', null, ['number'], [item]);
    afterAction();
  }

  function performEntry(submenu, key) {
    closeMenus(true);
    call('tv_ed_submenu', null, ['number', 'string'], [submenu, key]);
    afterAction();
  }

  function menuItems(list) { return [...list.querySelectorAll(':scope > li > [role^="menuitem"]')]; }

  function moveIn(list, from, step) {
    const items = menuItems(list).filter((item) => item.getAttribute('aria-disabled') !== 'true');
    if (!items.length) return;
    const at = items.indexOf(from);
    items[(at + step + items.length) % items.length].focus();
  }

  // A list of items (a menu, a submenu, the Object menu at the mouse).
  function buildList(items, label) {
    const list = document.createElement('ul');
    list.className = 'menu';
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', plain(label));
    for (const item of items) {
      if (item.separator) {
        const rule = document.createElement('li');
        rule.setAttribute('role', 'separator');
        list.appendChild(rule);
      }
      const li = document.createElement('li');
      li.setAttribute('role', 'none');
      const entry = document.createElement('button');
      entry.type = 'button';
      entry.tabIndex = -1;
      entry.setAttribute('role', item.checkable ? 'menuitemcheckbox' : 'menuitem');
      if (item.checkable) entry.setAttribute('aria-checked', item.checked ? 'true' : 'false');
      const {span, letter} = accessLabel(item.label);
      entry.dataset.letter = letter;
      entry.appendChild(span);
      const keys = item.keys || item.keyHint;
      if (keys) {
        const k = document.createElement('kbd');
        k.textContent = keys.split(',')[0];
        entry.appendChild(k);
      }
      if (item.whatsThis) entry.title = item.whatsThis;
      if (!item.enabled) entry.setAttribute('aria-disabled', 'true');
      if (item.entries) {
        entry.setAttribute('aria-haspopup', 'menu');
        entry.setAttribute('aria-expanded', 'false');
        const sub = buildList(item.entries.map((e) => ({label: e.label, enabled: e.enabled,
                                                         key: e.key, submenu: item.submenu})),
                              item.label);
        sub.classList.add('submenu');
        sub.hidden = true;
        const show = () => {
          for (const other of list.querySelectorAll('.submenu')) other.hidden = other !== sub;
          sub.hidden = false;
          entry.setAttribute('aria-expanded', 'true');
        };
        entry.addEventListener('click', () => { show(); moveIn(sub, null, 1); });
        entry.addEventListener('pointerenter', (event) => { if (event.pointerType === 'mouse') show(); });
        entry.addEventListener('keydown', (event) => {
          if (event.key === 'ArrowRight' || event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            event.stopPropagation();
            show();
            moveIn(sub, null, 1);
          }
        });
        sub.addEventListener('keydown', (event) => {
          if (event.key === 'ArrowLeft' || event.key === 'Escape') {
            event.preventDefault();
            event.stopPropagation();
            sub.hidden = true;
            entry.setAttribute('aria-expanded', 'false');
            entry.focus();
          }
        });
        li.append(entry, sub);
      } else {
        entry.addEventListener('click', () => {
          if (!item.enabled) return;
          if (item.key !== undefined) performEntry(item.submenu, item.key);
          else perform(item.item);
        });
        li.appendChild(entry);
      }
      list.appendChild(li);
    }
    list.addEventListener('keydown', (event) => {
      const current = document.activeElement;
      if (event.key === 'ArrowDown') moveIn(list, current, 1);
      else if (event.key === 'ArrowUp') moveIn(list, current, -1);
      else if (event.key === 'Home') moveIn(list, null, 1);
      else if (event.key === 'End') moveIn(list, null, -1);
      else if (event.key === 'Escape') closeMenus(false), focusMenuButton();
      else if (event.key === 'Tab') closeMenus(false);
      else if (event.key.length === 1 && !event.ctrlKey) {
        const hit = menuItems(list).find((item) => item.dataset.letter === event.key.toLowerCase() &&
                                                   item.getAttribute('aria-disabled') !== 'true');
        if (hit) hit.click();
        else return;
      } else return;
      event.preventDefault();
    });
    return list;
  }

  let lastMenuButton = null;
  function focusMenuButton() { if (lastMenuButton) lastMenuButton.focus(); }

  function showMenu(index, focusFirst) {
    refreshMenus();
    const button = $('menubar').children[index];
    closeMenus(false);
    const menu = menus.menus[index];
    const list = buildList(menu.items, menu.title);
    list.classList.add('dropdown');
    const box = button.getBoundingClientRect();
    list.style.left = `${Math.min(box.left, window.innerWidth - 260)}px`;
    list.style.top = `${box.bottom}px`;
    document.body.appendChild(list);
    button.setAttribute('aria-expanded', 'true');
    openMenu = {button, list, index};
    lastMenuButton = button;
    if (focusFirst) moveIn(list, null, 1);
    list.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        const step = event.key === 'ArrowRight' ? 1 : -1;
        const count = menus.menus.length;
        showMenu((index + step + count) % count, true);
        $('menubar').children[(index + step + count) % count].focus();
        moveIn(openMenu.list, null, 1);
        event.preventDefault();
      }
    });
  }

  // The Object menu where the right button (or a long press) asked for it.
  function showObjectMenu(x, y) {
    refreshMenus();
    closeMenus(false);
    const index = menus.menus.findIndex((menu) => plain(menu.title) === 'Object');
    if (index < 0) return;
    const list = buildList(menus.menus[index].items, menus.menus[index].title);
    list.classList.add('dropdown');
    list.style.left = `${Math.min(x, window.innerWidth - 260)}px`;
    list.style.top = `${Math.min(y, window.innerHeight - 200)}px`;
    document.body.appendChild(list);
    openMenu = {button: $('menubar').children[index], list, index};
    moveIn(list, null, 1);
  }

  function buildMenubar() {
    const bar = $('menubar');
    bar.replaceChildren();
    menus.menus.forEach((menu, index) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'menuitem');
      button.setAttribute('aria-haspopup', 'menu');
      button.setAttribute('aria-expanded', 'false');
      button.tabIndex = index === 0 ? 0 : -1;
      const {span, letter} = accessLabel(menu.title);
      button.dataset.letter = letter;
      button.appendChild(span);
      button.addEventListener('click', () => {
        if (openMenu && openMenu.index === index) closeMenus(false);
        else showMenu(index, false);
      });
      button.addEventListener('pointerenter', () => {
        if (openMenu && openMenu.index !== index && openMenu.button.parentNode === bar) {
          showMenu(index, false);
        }
      });
      button.addEventListener('keydown', (event) => {
        const count = menus.menus.length;
        if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
          const next = bar.children[(index + (event.key === 'ArrowRight' ? 1 : -1) + count) % count];
          button.tabIndex = -1;
          next.tabIndex = 0;
          next.focus();
          if (openMenu) next.click();
        } else if (event.key === 'ArrowDown' || event.key === 'Enter' || event.key === ' ') {
          showMenu(index, true);
        } else return;
        event.preventDefault();
      });
      bar.appendChild(button);
    });
  }

  // The toolbar's pictures, drawn as the desktop's are named (24 by 24).
  const ICONS = {
    'new': '<path d="M6 3h8l4 4v14H6z M14 3v4h4" fill="none"/>',
    'open': '<path d="M3 7h6l2 2h10v10H3z" fill="none"/>',
    'save': '<path d="M5 4h12l2 2v14H5z M8 4v5h8V4 M8 20v-6h8v6" fill="none"/>',
    'print': '<path d="M7 9V4h10v5 M5 9h14v7H5z M7 14h10v6H7z" fill="none"/>',
    'run': '<path d="M8 5l11 7-11 7z"/>',
    'stop': '<path d="M6 6h12v12H6z"/>',
    'start-script': '<path d="M4 5l9 7-9 7z M15 5h2v14h-2z M19 5h2v14h-2z"/>',
    'replay': '<path d="M5 5h2v14H5z M19 5l-10 7 10 7z"/>',
    'fast-forward': '<path d="M3 6l9 6-9 6z M12 6l9 6-9 6z"/>',
    'play-from-here': '<path d="M5 5h2v14H5z M10 5l10 7-10 7z"/>',
    'record': '<circle cx="12" cy="12" r="6" fill="#c62828" stroke="none"/>',
    'pause': '<path d="M7 5h3v14H7z M14 5h3v14h-3z"/>',
    'stop-replay': '<circle cx="12" cy="12" r="8" fill="none"/><path d="M9 9h6v6H9z"/>',
    'about': '<circle cx="12" cy="12" r="8" fill="none"/><path d="M11 10h2v7h-2z M11 6.5h2v2h-2z" stroke="none"/>',
    'whats-this': '<circle cx="12" cy="12" r="8" fill="none"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .8-1 1.5v.7 M12 16.5v.5" fill="none"/>',
  };
  function icon(name) {
    const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    svg.setAttribute('viewBox', '0 0 24 24');
    svg.setAttribute('aria-hidden', 'true');
    svg.innerHTML = ICONS[name] || '<circle cx="12" cy="12" r="3"/>';
    return svg;
  }

  function buildToolbar() {
    const bar = $('toolbar');
    bar.replaceChildren();
    for (const tool of menus.toolbar) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.item = tool.item;
      button.appendChild(icon(tool.icon));
      button.setAttribute('aria-label', tool.tip);
      button.title = tool.keys ? `${tool.tip} (${tool.keys.split(',')[0]})` : tool.tip;
      button.addEventListener('click', () => perform(tool.item));
      bar.appendChild(button);
      if (tool.separatorAfter) {
        const gap = document.createElement('span');
        gap.className = 'gap';
        bar.appendChild(gap);
      }
    }
  }

  function refreshMenus() {
    menus = json('tv_ed_menus');
    if (!$('menubar').children.length) buildMenubar();
    if (!$('toolbar').children.length) buildToolbar();
    menus.toolbar.forEach((tool, k) => {
      const button = $('toolbar').querySelectorAll('button')[k];
      button.disabled = !tool.enabled;
      if (tool.checkable) button.setAttribute('aria-pressed', tool.checked ? 'true' : 'false');
    });
  }

  // The menus' own keys ("Ctrl+Z", "Ctrl+Shift+Z, Ctrl+Y", "F1", "Del").
  function keyName(event) {
    let key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
    if (key === 'Delete') key = 'Del';
    return (event.ctrlKey || event.metaKey ? 'Ctrl+' : '') + (event.shiftKey ? 'Shift+' : '') +
           (event.altKey ? 'Alt+' : '') + key;
  }

  function shortcutItem(event) {
    if (!menus) return null;
    const pressed = keyName(event);
    for (const menu of menus.menus) {
      for (const item of menu.items) {
        if (!item.keys) continue;
        if (item.keys.split(',').map((k) => k.trim()).includes(pressed)) return item;
      }
    }
    return null;
  }

  // ---- The view ----------------------------------------------------------------------

  let zoom = 0;
  function resize() {
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    let width = Math.max(1, stage.clientWidth - 8), height = Math.max(1, stage.clientHeight - 8);
    if (engine) {
      [width, height] = call('tv_fit_view', 'string', ['number', 'number', 'number', 'number'],
                             [width, height, call('tv_ed_aspect', 'number', [], []), zoom])
          .split(' ').map(Number);
    }
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    if (engine) call('tv_ed_resize', null, ['number', 'number', 'number'], [width, height, ratio]);
    dirty = true;
  }

  let dirty = true;
  function draw() {
    context.globalCompositeOperation = 'source-over';
    context.fillStyle = 'white';
    context.fillRect(0, 0, canvas.width, canvas.height);
    call('tv_ed_draw', null, [], []);
    dirty = false;
  }

  function devicePoint(event) {
    const box = canvas.getBoundingClientRect();
    return [Math.round((event.clientX - box.left) * canvas.width / Math.max(1, box.width)),
            Math.round((event.clientY - box.top) * canvas.height / Math.max(1, box.height))];
  }

  function mouse(kind, event, at) {
    const [x, y] = at || devicePoint(event);
    const cursor = call('tv_ed_mouse', 'number', ['number', 'number', 'number', 'number', 'number'],
                        [kind, x, y, event.shiftKey ? 1 : 0, event.ctrlKey || event.metaKey ? 1 : 0]);
    canvas.style.cursor = CURSORS[cursor] || 'default';
    dirty = true;
    if (kind !== 1) afterAction();
  }

  function rightButton(event, at) {
    const [x, y] = at || devicePoint(event);
    const show = call('tv_ed_right', 'number', ['number', 'number', 'number', 'number'],
                      [x, y, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0]);
    afterAction();
    if (show) showObjectMenu(event.clientX, event.clientY);
  }

  function wireView() {
    let pressing = false;
    let longPress = null;
    let longPressedAt = -Infinity;
    let longPressStart = [0, 0];
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button === 2) return;
      if (event.button !== 0) return;
      closeMenus(false);
      try { canvas.setPointerCapture(event.pointerId); } catch (error) { /* gone already */ }
      pressing = true;
      canvas.focus({preventScroll: true});
      mouse(0, event);
      // A finger held still is the right button of a touch screen.
      if (event.pointerType === 'touch') {
        const start = [event.clientX, event.clientY];
        const at = devicePoint(event);
        longPress = setTimeout(() => {
          longPress = null;
          pressing = false;
          longPressedAt = performance.now();
          mouse(2, event, at);
          rightButton({clientX: start[0], clientY: start[1], shiftKey: false, ctrlKey: false}, at);
        }, LONG_PRESS_MS);
        longPressStart = start;
      }
    });
    canvas.addEventListener('pointermove', (event) => {
      if (longPress && Math.hypot(event.clientX - longPressStart[0],
                                  event.clientY - longPressStart[1]) > 8) {
        clearTimeout(longPress);
        longPress = null;
      }
      if (pressing || event.pointerType === 'mouse') mouse(1, event);
    });
    canvas.addEventListener('pointerup', (event) => {
      if (longPress) clearTimeout(longPress), longPress = null;
      if (event.button !== 0 || !pressing) return;
      pressing = false;
      mouse(2, event);
    });
    canvas.addEventListener('dblclick', (event) => {
      if (performance.now() - longPressedAt < 1500) return;  // a tap and then a long press
      mouse(3, event);
    });
    canvas.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      // The browser's own long-press menu comes after ours: once is enough.
      if (performance.now() - longPressedAt < 1500) return;
      rightButton(event);
    });
    canvas.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.metaKey || event.altKey) return;
      if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
        const box = canvas.getBoundingClientRect();
        showObjectMenu(box.left + 20, box.top + 20);
        event.preventDefault();
        return;
      }
      if (call('tv_ed_key', 'number', ['string'], [event.key]) === 1) {
        event.preventDefault();
        afterAction();
      }
    });
    new ResizeObserver(() => resize()).observe($('stage'));
  }

  // ---- The console -------------------------------------------------------------------

  function refreshConsole() {
    if ($('console').hidden) return;
    const change = json('tv_ed_console');
    const list = $('console-lines');
    if (change.change === 'none') return;
    const atBottom = list.scrollTop + list.clientHeight >= list.scrollHeight - 4;
    if (change.change === 'rewrite') list.replaceChildren();
    for (const line of change.lines) {
      const li = document.createElement('li');
      li.textContent = line.text;
      li.className = line.style;
      list.appendChild(li);
    }
    if (atBottom || change.change === 'rewrite') list.scrollTop = list.scrollHeight;
    const entry = json('tv_ed_entry');
    $('console-entry').disabled = !entry.enabled;
    $('console-entry').placeholder = entry.placeholder;
  }

  function showConsole(shown) {
    $('console').hidden = !shown;
    call('tv_ed_console_shown', null, ['number'], [shown ? 1 : 0]);
    if (shown) {
      // Shown again: every line afresh.
      $('console-lines').replaceChildren();
      refreshConsole();
      $('console-entry').focus();
    }
    resize();
  }

  function wireConsole() {
    const entry = $('console-entry');
    $('console-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const done = json('tv_ed_submit', ['string'], [entry.value]);
      if (done.clear) entry.value = '';
      if (done.status) $('status').textContent = done.status;
      afterAction();
    });
    const focus = (focused) => call('tv_ed_entry_focus', null, ['number', 'number', 'number'],
                                    [focused ? 1 : 0, entry.value ? 1 : 0, 0]);
    entry.addEventListener('focus', () => focus(true));
    entry.addEventListener('blur', () => focus(false));
  }

  // ---- Dialogs ---------------------------------------------------------------------

  const shown = new Map();  // request id -> {dialog, kind, refresh}

  function syncRequests() {
    const waiting = call('tv_ed_waiting', 'string', [], []).split(',').filter(Boolean).map(Number);
    for (const [id, entry] of shown) {
      if (!waiting.includes(id)) {
        entry.dialog.close();
        entry.dialog.remove();
        shown.delete(id);
      }
    }
    for (const id of waiting) {
      if (!shown.has(id)) {
        open(id);
        continue;
      }
      // Shown again only when what it describes changed (the world may
      // change it from beneath: a nested dialog answered, a type renamed).
      const entry = shown.get(id);
      const now = call('tv_ed_describe', 'string', ['number'], [id]);
      if (now !== entry.described) {
        entry.described = now;
        entry.refresh();
      }
    }
    const top = waiting.length ? shown.get(waiting[waiting.length - 1]) : null;
    if (top && !top.dialog.contains(document.activeElement)) focusFirst(top.dialog);
    if (!waiting.length && document.activeElement === document.body) canvas.focus({preventScroll: true});
  }

  function focusFirst(dialog) {
    const target = dialog.querySelector('[autofocus]') ||
                   dialog.querySelector('input:not([disabled]), select:not([disabled]), textarea, button:not([disabled])');
    if (target) target.focus();
  }

  function makeDialog(id, title, help) {
    const dialog = document.createElement('dialog');
    dialog.className = 'form-dialog';
    dialog.dataset.request = id;
    const heading = document.createElement('h2');
    heading.id = `dialog-title-${id}`;
    heading.textContent = plain(title);
    dialog.setAttribute('aria-labelledby', heading.id);
    dialog.appendChild(heading);
    const body = document.createElement('div');
    body.className = 'dialog-body';
    dialog.appendChild(body);
    const buttons = document.createElement('div');
    buttons.className = 'dialog-buttons';
    if (help !== undefined) {
      const helpButton = button('Help', () => openHelp(help));
      helpButton.classList.add('help');
      buttons.appendChild(helpButton);
    }
    dialog.appendChild(buttons);
    $('dialogs').appendChild(dialog);
    return {dialog, body, buttons};
  }

  function button(label, act) {
    const b = document.createElement('button');
    b.type = 'button';
    const {span} = accessLabel(label);
    b.appendChild(span);
    b.addEventListener('click', act);
    return b;
  }

  function open(id) {
    const request = json('tv_ed_describe', ['number'], [id]);
    if (!request) return;
    const render = {form: renderForm, list: renderList, question: renderQuestion,
                    save: renderSave, open: renderOpen, choose: renderChoose,
                    interactions: renderInteractions, 'monitor-control': renderMonitorControl}[request.kind];
    const entry = render ? render(id, request) : renderUnknown(id);
    entry.described = call('tv_ed_describe', 'string', ['number'], [id]);
    shown.set(id, entry);
    entry.dialog.showModal();
    focusFirst(entry.dialog);
  }

  function afterRequest() {
    syncRequests();
    afterAction();
  }

  function closeRequest(id, accepted) {
    const ok = call('tv_ed_close', 'number', ['number', 'number'], [id, accepted ? 1 : 0]) === 1;
    afterRequest();
    return ok;
  }

  // A form: each field from its description, its value sent as it is edited.
  function renderForm(id, form) {
    const {dialog, body, buttons} = makeDialog(id, form.title, form.help);
    if (form.intro) {
      const intro = document.createElement('p');
      intro.className = 'intro';
      intro.textContent = form.intro;
      body.appendChild(intro);
    }
    const controls = new Map();  // field index -> {update(field)}
    let group = null, groupName = null;
    const fields = form.fields;
    for (let k = 0; k < fields.length; ++k) {
      const field = fields[k];
      if (group === null || field.group !== groupName) {
        groupName = field.group;
        group = document.createElement(groupName ? 'fieldset' : 'div');
        group.className = 'group';
        if (groupName) {
          const legend = document.createElement('legend');
          legend.textContent = plain(groupName);
          group.appendChild(legend);
        }
        body.appendChild(group);
      }
      const row = document.createElement('div');
      row.className = `row ${field.widget}`;
      controls.set(k, makeField(id, field, row));
      if (field.labelsNext && k + 1 < fields.length) {
        ++k;
        controls.set(k, makeField(id, fields[k], row, true));
      }
      group.appendChild(row);
    }
    const message = document.createElement('p');
    message.className = 'form-message';
    message.setAttribute('role', 'alert');
    body.appendChild(message);
    const cancel = button(form.cancel, () => closeRequest(id, false));
    const ok = button(form.ok, () => accept());
    ok.classList.add('primary');
    buttons.append(cancel, ok);
    function accept() {
      // A field being typed in counts before OK does.
      const focused = document.activeElement;
      if (focused && focused.dataset && focused.dataset.field !== undefined && dialog.contains(focused)) {
        focused.dispatchEvent(new Event('change'));
        if (focused.getAttribute('aria-invalid') === 'true') return;
      }
      if (!closeRequest(id, true)) message.textContent = 'These values cannot be accepted yet.';
    }
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); closeRequest(id, false); });
    dialog.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.shiftKey || event.altKey) return;
      const target = event.target;
      if (target.tagName === 'TEXTAREA' && !event.ctrlKey) return;
      if (target.tagName === 'BUTTON') return;
      event.preventDefault();
      if (form.enterPresses) {
        const pressed = dialog.querySelector(`[data-name="${form.enterPresses}"]`);
        if (target.dataset.field !== undefined) target.dispatchEvent(new Event('change'));
        if (pressed) pressed.click();
        return;
      }
      accept();
    });
    const refresh = () => {
      const now = json('tv_ed_describe', ['number'], [id]);
      if (!now) return;
      dialog.querySelector('h2').textContent = plain(now.title);
      for (const field of now.fields) {
        const control = controls.get(field.index);
        if (control) control.update(field);
      }
      ok.disabled = !now.canAccept;
    };
    refresh();
    return {dialog, refresh};
  }

  function numberText(field) {
    const value = field.value;
    if (field.widget === 'whole') return String(Math.round(value));
    return Number(value).toFixed(field.decimals);
  }

  function makeField(id, field, row, beside) {
    const name = field.name || `field-${field.index}`;
    const controlId = `r${id}-${name}`;
    let control = null;
    let label = null;
    const send = (text) => {
      const problem = call('tv_ed_edit', 'string', ['number', 'number', 'string'], [id, field.index, text]);
      const note = row.querySelector('.field-problem') || (() => {
        const p = document.createElement('span');
        p.className = 'field-problem';
        p.id = `${controlId}-problem`;
        row.appendChild(p);
        return p;
      })();
      note.textContent = problem;
      if (control) {
        control.setAttribute('aria-invalid', problem ? 'true' : 'false');
        if (problem) control.setAttribute('aria-describedby', note.id);
      }
      if (!problem) shown.get(id) && shown.get(id).refresh();
      return !problem;
    };
    const labelled = !['check', 'button', 'note', 'preview'].includes(field.widget);
    if (labelled && !beside) {
      label = document.createElement('label');
      label.htmlFor = controlId;
      label.textContent = plain(field.label);
      row.appendChild(label);
    }
    const add = (element) => {
      element.id = controlId;
      element.dataset.field = field.index;
      element.dataset.name = name;
      if (beside && labelled) element.setAttribute('aria-label', plain(field.label));
      row.appendChild(element);
      control = element;
      return element;
    };
    let update = () => {};
    switch (field.widget) {
      case 'number':
      case 'whole': {
        const input = add(document.createElement('input'));
        input.inputMode = field.widget === 'whole' ? 'numeric' : 'decimal';
        input.autocomplete = 'off';
        const limits = document.createElement('span');
        limits.className = 'units';
        row.appendChild(limits);
        input.addEventListener('change', () => send(input.value));
        update = (f) => {
          if (document.activeElement !== input || input.getAttribute('aria-invalid') !== 'true') {
            if (document.activeElement !== input) input.value = numberText(f);
          }
          input.disabled = !f.enabled;
          limits.textContent = f.units || '';
          input.title = `${numberText({...f, value: f.min})} to ${numberText({...f, value: f.max})}`;
          if (label) label.textContent = plain(f.label);
        };
        break;
      }
      case 'text':
      case 'name':
      case 'font': {
        const input = add(document.createElement('input'));
        if (field.maxLength) input.maxLength = field.maxLength;
        input.addEventListener('change', () => send(input.value));
        update = (f) => {
          if (document.activeElement !== input) input.value = f.value;
          input.disabled = !f.enabled;
        };
        break;
      }
      case 'lines': {
        const area = add(document.createElement('textarea'));
        area.rows = 6;
        area.addEventListener('change', () => send(area.value));
        update = (f) => {
          if (document.activeElement !== area) area.value = f.value;
          area.disabled = !f.enabled;
        };
        break;
      }
      case 'check': {
        const box = document.createElement('input');
        box.type = 'checkbox';
        const wrap = document.createElement('label');
        wrap.className = 'check';
        add(box);
        wrap.append(box, document.createTextNode(' ' + plain(field.label)));
        row.appendChild(wrap);
        box.addEventListener('change', () => send(box.checked ? '1' : '0'));
        update = (f) => {
          box.checked = f.value;
          box.disabled = !f.enabled;
          wrap.lastChild.textContent = ' ' + plain(f.label);
        };
        break;
      }
      case 'choice': {
        const select = add(document.createElement('select'));
        let choices = '';
        select.addEventListener('change', () => send(String(select.selectedIndex)));
        update = (f) => {
          const now = JSON.stringify(f.choices);
          if (now !== choices) {
            choices = now;
            select.replaceChildren(...f.choices.map((c) => new Option(plain(c))));
          }
          select.selectedIndex = f.value;
          select.disabled = !f.enabled;
        };
        break;
      }
      case 'radio': {
        const set = document.createElement('fieldset');
        set.className = 'radios';
        const legend = document.createElement('legend');
        legend.textContent = plain(field.label);
        set.appendChild(legend);
        if (label) label.remove(), label = null;
        field.choices.forEach((choice, k) => {
          const option = document.createElement('label');
          const radio = document.createElement('input');
          radio.type = 'radio';
          radio.name = controlId;
          radio.value = k;
          radio.dataset.field = field.index;
          radio.addEventListener('change', () => send(String(k)));
          option.append(radio, document.createTextNode(' ' + plain(choice)));
          set.appendChild(option);
        });
        set.dataset.name = name;
        row.appendChild(set);
        update = (f) => {
          set.querySelectorAll('input').forEach((radio, k) => {
            radio.checked = k === f.value;
            radio.disabled = !f.enabled;
          });
        };
        break;
      }
      case 'colour': {
        const input = add(document.createElement('input'));
        input.type = 'color';
        input.addEventListener('change', () => send(input.value));
        update = (f) => { input.value = f.value; input.disabled = !f.enabled; };
        break;
      }
      case 'button': {
        const b = add(button(field.label, () => {
          call('tv_ed_press', null, ['number', 'number'], [id, field.index]);
          afterRequest();
        }));
        update = (f) => { b.disabled = !f.enabled; };
        break;
      }
      case 'preview': {
        const caption = document.createElement('span');
        caption.className = 'preview-label';
        caption.textContent = plain(field.label);
        row.appendChild(caption);
        const picture = add(document.createElement('canvas'));
        picture.className = 'preview';
        picture.setAttribute('role', 'img');
        picture.setAttribute('aria-label', plain(field.label) || 'Preview');
        update = () => drawPreview(id, field.index, picture);
        break;
      }
      default: {
        const note = add(document.createElement('p'));
        note.className = 'note';
        update = (f) => { note.textContent = plain(f.label); };
      }
    }
    return {update};
  }

  function drawPreview(id, index, picture) {
    const ratio = window.devicePixelRatio || 1;
    picture.width = Math.round(200 * ratio);
    picture.height = Math.round(90 * ratio);
    const paint = picture.getContext('2d');
    paint.fillStyle = 'white';
    paint.fillRect(0, 0, picture.width, picture.height);
    engine.talvexContexts[1] = paint;
    call('tv_ed_preview', null, ['number', 'number', 'number', 'number'],
         [id, index, picture.width, picture.height]);
    engine.talvexContexts[1] = previewCanvas.getContext('2d');
  }

  // A list to choose lines from.
  function renderList(id, list) {
    const {dialog, body, buttons} = makeDialog(id, list.title, list.help || undefined);
    if (list.intro) {
      const intro = document.createElement('p');
      intro.textContent = list.intro;
      body.appendChild(intro);
    }
    const label = document.createElement('label');
    label.htmlFor = `list-${id}`;
    label.textContent = plain(list.title);
    label.className = 'visually-hidden';
    const select = document.createElement('select');
    select.id = `list-${id}`;
    select.dataset.name = list.name;
    select.multiple = list.multiple;
    select.size = Math.min(12, Math.max(4, list.rows.length));
    select.className = 'list';
    body.append(label, select);
    const sendChoice = () => {
      const flags = [...select.options].map((o) => (o.selected ? '1' : '0')).join(',');
      call('tv_ed_choose_lines', null, ['number', 'string'], [id, flags]);
      refresh();
    };
    select.addEventListener('change', sendChoice);
    const actions = list.actions.map((action, k) => {
      const b = button(action.label, () => {
        call('tv_ed_act', null, ['number', 'number'], [id, k]);
        afterRequest();
        refresh();
      });
      buttons.appendChild(b);
      return b;
    });
    select.addEventListener('dblclick', () => {
      if (list.returns) closeRequest(id, true);
      else if (list.doubleClick !== null) actions[list.doubleClick].click();
    });
    let option = null;
    if (list.option) {
      const wrap = document.createElement('label');
      option = document.createElement('input');
      option.type = 'checkbox';
      option.addEventListener('change', () => {
        call('tv_ed_option', null, ['number', 'number'], [id, option.checked ? 1 : 0]);
      });
      wrap.append(option, document.createTextNode(' ' + plain(list.option)));
      body.appendChild(wrap);
    }
    if (list.returns) {
      const ok = button('OK', () => closeRequest(id, true));
      ok.classList.add('primary');
      buttons.append(button('Cancel', () => closeRequest(id, false)), ok);
    } else {
      buttons.append(button('Close', () => closeRequest(id, false)));
    }
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); closeRequest(id, false); });
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && list.returns && event.target === select) {
        event.preventDefault();
        closeRequest(id, true);
      }
    });
    function refresh() {
      const now = json('tv_ed_describe', ['number'], [id]);
      if (!now) return;
      const texts = now.rows.map((cells) => cells.filter(Boolean).join(' — '));
      if (select.options.length !== texts.length ||
          texts.some((t, k) => select.options[k].text !== t)) {
        select.replaceChildren(...texts.map((t) => new Option(t)));
      }
      now.chosen.forEach((on, k) => { if (select.options[k]) select.options[k].selected = on; });
      now.actions.forEach((action, k) => { actions[k].disabled = !action.enabled; });
      if (option) option.checked = now.optionOn;
    }
    refresh();
    return {dialog, refresh};
  }

  function renderQuestion(id, question) {
    const {dialog, body, buttons} = makeDialog(id, question.title);
    dialog.setAttribute('role', 'alertdialog');
    dialog.classList.add(question.tone);
    for (const paragraph of question.text.split('\n\n')) {
      const p = document.createElement('p');
      p.textContent = paragraph;
      body.appendChild(p);
    }
    const answer = (k) => {
      call('tv_ed_answer', null, ['number', 'number'], [id, k]);
      afterRequest();
    };
    question.buttons.forEach((b, k) => {
      const element = button(b.label, () => answer(k));
      if (k === question.default) element.classList.add('primary'), element.autofocus = true;
      buttons.appendChild(element);
    });
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); answer(question.cancel); });
    return {dialog, refresh: () => {}};
  }

  // A name for a file the page then hands to the person.
  function renderSave(id, request) {
    const {dialog, body, buttons} = makeDialog(id, request.title);
    const label = document.createElement('label');
    label.htmlFor = `save-${id}`;
    label.textContent = 'File name';
    const input = document.createElement('input');
    input.id = `save-${id}`;
    input.value = request.suggested;
    input.autofocus = true;
    const hint = document.createElement('p');
    hint.className = 'note';
    hint.textContent = `${request.filters[0] || ''}. The browser saves it where it keeps downloads.`;
    body.append(label, input, hint);
    const answer = (name) => {
      call('tv_ed_answer_file', null, ['number', 'string'], [id, name]);
      afterRequest();
    };
    const ok = button('Save', () => { if (input.value.trim()) answer(input.value.trim()); });
    ok.classList.add('primary');
    buttons.append(button('Cancel', () => answer('')), ok);
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') event.preventDefault(), ok.click();
    });
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); answer(''); });
    setTimeout(() => input.select(), 0);
    return {dialog, refresh: () => {}};
  }

  function renderOpen(id, request) {
    const {dialog, body, buttons} = makeDialog(id, request.title);
    const p = document.createElement('p');
    p.textContent = 'Choose a Talvex world (.vxw) on this device, or drop one on the page.';
    body.appendChild(p);
    const answer = (path) => {
      call('tv_ed_answer_file', null, ['number', 'string'], [id, path]);
      afterRequest();
    };
    const choose = button('Choose a file…', () => {
      pickFile((path) => answer(path));
    });
    choose.classList.add('primary');
    choose.autofocus = true;
    buttons.append(button('Cancel', () => answer('')), choose);
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); answer(''); });
    return {dialog, refresh: () => {}};
  }

  function renderChoose(id, request) {
    const {dialog, body, buttons} = makeDialog(id, request.title);
    const set = document.createElement('fieldset');
    set.className = 'choices';
    const legend = document.createElement('legend');
    legend.textContent = plain(request.label);
    set.appendChild(legend);
    request.choices.forEach((choice, k) => {
      const option = document.createElement('label');
      const radio = document.createElement('input');
      radio.type = 'radio';
      radio.name = `choose-${id}`;
      radio.value = k;
      radio.checked = k === request.preselected;
      option.append(radio, document.createTextNode(' ' + plain(choice)));
      set.appendChild(option);
    });
    body.appendChild(set);
    const answer = (k) => {
      call('tv_ed_answer', null, ['number', 'number'], [id, k]);
      afterRequest();
    };
    const ok = button('OK', () => {
      const chosen = set.querySelector('input:checked');
      answer(chosen ? Number(chosen.value) : -1);
    });
    ok.classList.add('primary');
    buttons.append(button('Cancel', () => answer(-1)), ok);
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); answer(-1); });
    return {dialog, refresh: () => {}};
  }

  // Specify Interactions: two types, the interactions between them, the active one.
  function renderInteractions(id, view) {
    const {dialog, body, buttons} = makeDialog(id, view.title, view.help);
    const pair = document.createElement('div');
    pair.className = 'pair';
    const selects = ['First type', 'Second type'].map((words, k) => {
      const label = document.createElement('label');
      label.textContent = words;
      const select = document.createElement('select');
      select.dataset.name = k === 0 ? 'FirstType' : 'SecondType';
      label.appendChild(select);
      pair.appendChild(label);
      select.addEventListener('change', () => {
        call('tv_ed_pair', null, ['number', 'number', 'number'],
             [id, selects[0].selectedIndex, selects[1].selectedIndex]);
        refresh();
      });
      return select;
    });
    const next = button('&Next Pair', () => { call('tv_ed_next_pair', null, ['number'], [id]); refresh(); });
    pair.appendChild(next);
    const set = document.createElement('fieldset');
    set.className = 'choices';
    const legend = document.createElement('legend');
    legend.textContent = 'Interactions between them';
    set.appendChild(legend);
    const description = document.createElement('p');
    description.className = 'note';
    description.setAttribute('aria-live', 'polite');
    body.append(pair, set, description);
    let chosen = -1;
    const makeActive = button('&Make Active', () => {
      call('tv_ed_make_active', null, ['number', 'number'], [id, chosen]);
      afterRequest();
      refresh();
    });
    const details = button('&Details...', () => {
      call('tv_ed_details', null, ['number', 'number'], [id, chosen]);
      afterRequest();
    });
    const close = button('Close', () => closeRequest(id, false));
    close.classList.add('primary');
    buttons.append(makeActive, details, close);
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); closeRequest(id, false); });
    let state = view;
    function refresh() {
      const now = json('tv_ed_describe', ['number'], [id]);
      if (now) state = now;
      for (const select of selects) {
        select.replaceChildren(...state.types.map((t) => new Option(t)));
      }
      selects[0].selectedIndex = state.first;
      selects[1].selectedIndex = state.second;
      if (chosen < 0 || chosen >= state.entries.length) chosen = state.active;
      set.querySelectorAll('label').forEach((l) => l.remove());
      state.entries.forEach((entry, k) => {
        const option = document.createElement('label');
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = `interaction-${id}`;
        radio.checked = k === chosen;
        radio.addEventListener('change', () => { chosen = k; showChosen(); });
        option.append(radio, document.createTextNode(' ' + entry));
        set.appendChild(option);
      });
      showChosen();
    }
    function showChosen() {
      const detail = state.details[chosen];
      description.textContent = detail ? detail.description : '';
      makeActive.disabled = !detail || !detail.canMakeActive;
      details.disabled = !detail || !detail.canEdit;
    }
    refresh();
    return {dialog, refresh};
  }

  function renderMonitorControl(id, values) {
    const {dialog, body, buttons} = makeDialog(id, values.title, values.help);
    const description = document.createElement('p');
    const table = document.createElement('table');
    table.innerHTML = '<caption>Densities and temperatures</caption><thead><tr><th scope="col">Molecule type</th>' +
        '<th scope="col">Temperature (K)</th><th scope="col">Fixed</th><th scope="col">Density (per nm²)</th>' +
        '<th scope="col">Fixed</th></tr></thead>';
    const rows = document.createElement('tbody');
    table.appendChild(rows);
    const heater = document.createElement('fieldset');
    heater.innerHTML = '<legend>Heater/cooler</legend>';
    const powerLabel = document.createElement('label');
    powerLabel.textContent = 'Power (kJ/mol/ns) ';
    const power = document.createElement('input');
    power.inputMode = 'decimal';
    powerLabel.appendChild(power);
    const activeLabel = document.createElement('label');
    const active = document.createElement('input');
    active.type = 'checkbox';
    activeLabel.append(active, document.createTextNode(' Active Now'));
    heater.append(powerLabel, activeLabel);
    const problem = document.createElement('p');
    problem.className = 'form-message';
    problem.setAttribute('role', 'alert');
    body.append(description, table, heater, problem);
    const send = (record, field, text) => {
      problem.textContent = call('tv_ed_control', 'string', ['number', 'number', 'string', 'string'],
                                 [id, record, field, text]);
    };
    power.addEventListener('change', () => send(-1, 'power', power.value));
    active.addEventListener('change', () => send(-1, 'active', active.checked ? '1' : '0'));
    const typeButton = button('Type Properties...', () => {
      call('tv_ed_monitor_type', null, ['number'], [id]);
      afterRequest();
    });
    const ok = button('OK', () => closeRequest(id, true));
    ok.classList.add('primary');
    buttons.append(typeButton, button('Cancel', () => closeRequest(id, false)), ok);
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); closeRequest(id, false); });
    function refresh() {
      const now = json('tv_ed_describe', ['number'], [id]);
      if (!now) return;
      description.textContent = now.description;
      rows.replaceChildren();
      now.records.forEach((record, k) => {
        const tr = document.createElement('tr');
        const name = document.createElement('th');
        name.scope = 'row';
        name.textContent = record.type;
        tr.appendChild(name);
        for (const [field, kind] of [['temperature', 'number'], ['fixTemperature', 'check'],
                                     ['density', 'number'], ['fixDensity', 'check']]) {
          const cell = document.createElement('td');
          const input = document.createElement('input');
          input.setAttribute('aria-label', `${record.type}: ${field}`);
          if (kind === 'check') {
            input.type = 'checkbox';
            input.checked = record[field];
            input.addEventListener('change', () => send(k, field, input.checked ? '1' : '0'));
          } else {
            input.inputMode = 'decimal';
            input.value = record[field];
            input.addEventListener('change', () => send(k, field, input.value));
          }
          input.disabled = !now.fixing;
          cell.appendChild(input);
          tr.appendChild(cell);
        }
        rows.appendChild(tr);
      });
      power.value = now.power;
      active.checked = now.active;
      power.disabled = active.disabled = !now.heating;
      typeButton.disabled = !now.canEditType;
    }
    refresh();
    return {dialog, refresh};
  }

  function renderUnknown(id) {
    const {dialog, body, buttons} = makeDialog(id, 'Not in the page yet');
    const p = document.createElement('p');
    p.textContent = 'This dialog is only in the desktop program so far.';
    body.appendChild(p);
    buttons.appendChild(button('Close', () => closeRequest(id, false)));
    return {dialog, refresh: () => {}};
  }

  // ---- Files ---------------------------------------------------------------------

  // Puts a file the person gave into the engine's documents: its path, or null.
  function putFile(bytes, name) {
    const at = engine._malloc(Math.max(1, bytes.length));
    let put;
    try {
      engine.HEAPU8.set(bytes, at);
      put = json('tv_ed_put', ['number', 'number', 'string'], [at, bytes.length, name]);
    } finally {
      engine._free(at);
    }
    if (put.problem) {
      banner(put.problem, 'error');
      return null;
    }
    return put.path;
  }

  // Files opened where the browser lets a page write back to them: Save
  // writes there instead of downloading a copy.
  const handles = new Map();  // path in the engine -> the file's handle

  let pickDone = null;
  function pickFile(done) {
    if (window.showOpenFilePicker) {
      window.showOpenFilePicker({types: [{description: 'Talvex worlds', accept: {'text/plain': ['.vxw']}}]})
          .then(async ([handle]) => {
            const file = await handle.getFile();
            const path = putFile(new Uint8Array(await file.arrayBuffer()), file.name);
            if (path) handles.set(path, handle);
            done(path || '');
          }, () => done(''));
      return;
    }
    pickDone = done;
    const input = $('open-file');
    input.value = '';
    input.click();
  }

  function readFile(file, done) {
    file.arrayBuffer().then((buffer) => done(putFile(new Uint8Array(buffer), file.name)),
                            (error) => banner(`Could not read ${file.name}: ${error.message}`, 'error'));
  }

  function download(path) {
    const data = engine.FS.readFile(path);
    const name = path.split('/').pop();
    const handle = handles.get(path);
    if (handle) {
      handle.createWritable().then(async (out) => {
        await out.write(data);
        await out.close();
        banner(`${name} was saved.`);
      }).catch(() => {
        handles.delete(path);  // not allowed after all: a copy goes to the downloads
        download(path);
      });
      return;
    }
    const type = name.endsWith('.png') ? 'image/png' : name.endsWith('.svg') ? 'image/svg+xml'
               : name.endsWith('.html') ? 'text/html' : 'text/plain';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    banner(`${name} was saved to your downloads.`);
  }

  // Help opens beside the editor, in a window of its own that stays.
  function openHelp(address) {
    window.open(address || 'guide.html', 'talvex-help', 'width=640,height=720');
  }

  // ---- Unsaved work in the browser's storage ---------------------------------------

  // Copies of unsaved work live in IndexedDB, one per tab's world; while a
  // tab lives it marks its copies alive every few seconds, so that another
  // tab never offers them. A tab closed, reloaded or crashed stops marking.
  const ALIVE = 'talvex-alive:';
  const ALIVE_MS = 2000, STALE_MS = 6000;
  let database = null;
  let heldKeys = [];

  function openStorage() {
    return new Promise((resolve) => {
      if (!window.indexedDB) return resolve(null);
      const request = indexedDB.open('talvex', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('copies', {keyPath: 'key'});
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
    });
  }

  function storedCopies() {
    return new Promise((resolve) => {
      if (!database) return resolve([]);
      const request = database.transaction('copies').objectStore('copies').getAll();
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve([]);
    });
  }

  function keep(changes) {
    if (!database || !changes.length) return;
    const store = database.transaction('copies', 'readwrite').objectStore('copies');
    for (const change of changes) {
      if (change.removed) {
        store.delete(change.key);
        localStorage.removeItem(ALIVE + change.key);
      } else {
        store.put(change);
      }
    }
  }

  function markAlive() {
    const now = String(Date.now());
    for (const key of heldKeys) localStorage.setItem(ALIVE + key, now);
  }

  async function recover() {
    database = await openStorage();
    const now = Date.now();
    for (const copy of await storedCopies()) {
      const alive = Number(localStorage.getItem(ALIVE + copy.key) || 0);
      call('tv_ed_found_copy', null, ['string', 'string', 'number', 'string', 'string', 'number'],
           [copy.key, copy.path, copy.keptAt, copy.keptAtText, copy.text, now - alive < STALE_MS ? 1 : 0]);
    }
    setInterval(markAlive, ALIVE_MS);
    window.addEventListener('pagehide', () => {
      for (const key of heldKeys) localStorage.removeItem(ALIVE + key);
    });
  }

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
    if (news.held.join() !== heldKeys.join()) {
      heldKeys = news.held;
      markAlive();
    }
    if (news.redraw) dirty = true;
    if (news.menus) menusDirty = true;
    document.title = `${news.title} — Talvex`;
    $('doc-title').textContent = news.title;
    if (news.requests || shown.size) syncRequests();
    refreshConsole();
    return news;
  }

  function frame() {
    if (engine) {
      call('tv_ed_tick', 'number', [], []);
      afterAction();
      if (dirty || call('tv_ed_running', 'number', [], []) === 1) draw();
      if (menusDirty && !openMenu) {
        refreshMenus();
        menusDirty = false;
      }
      $('status').textContent = call('tv_ed_status', 'string', ['number'], [blinkShown ? 1 : 0]);
    }
    requestAnimationFrame(frame);
  }

  function wirePage() {
    $('open-file').addEventListener('change', (event) => {
      const file = event.target.files[0];
      const done = pickDone;
      pickDone = null;
      if (!file) { if (done) done(''); return; }
      readFile(file, (path) => { if (done) done(path || ''); });
    });
    $('open-file').addEventListener('cancel', () => {
      const done = pickDone;
      pickDone = null;
      if (done) done('');
    });
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && openMenu) {
        closeMenus(false);
        focusMenuButton();
        event.preventDefault();
        return;
      }
      if (shown.size && event.target.closest && event.target.closest('dialog')) return;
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
    document.addEventListener('pointerdown', (event) => {
      if (openMenu && !openMenu.list.contains(event.target) &&
          !$('menubar').contains(event.target)) {
        closeMenus(false);
      }
    });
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
      if (engine && call('tv_ed_modified', 'number', [], []) === 1) {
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
    recordSteps: () => { steps = []; resize(); },
    steps: () => steps,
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
  if (typeof createTalvex !== 'function') {
    banner('The editor could not start: talvex-player.js is missing.', 'error');
    return;
  }
  const colours = new Map();
  createTalvex({print: () => {}, printErr: (text) => console.warn(text)}).then((module) => {
    engine = module;
    engine.talvexContexts = [context, previewCanvas.getContext('2d')];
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
    // A picture of the view at a scale, for Export Picture.
    engine.talvexPng = (scale) => {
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
        try { engine.FS.mkdir(folder); } catch (error) { /* there already */ }
      }
      for (const [address, path] of parts) {
        fetch(address).then((response) => (response.ok ? response.arrayBuffer() : null))
            .then((bytes) => { if (bytes) engine.FS.writeFile(path, new Uint8Array(bytes)); })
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
})();
