// The menu bar, its menus and the toolbar, built from the core's menu table,
// and the menus' keys.
import {$, accessLabel, call, canvas, json, page, plain} from './editor-page.js';


let openMenu = null;  // {button, list}
export const menuOpen = () => openMenu !== null;
let menus = null;

export function closeMenus(focusView) {
  if (!openMenu) return;
  openMenu.list.remove();
  openMenu.button.setAttribute('aria-expanded', 'false');
  openMenu = null;
  if (focusView) canvas.focus({preventScroll: true});
}

// A press anywhere but on the menus closes them.
export function closeMenusOutside(target) {
  if (openMenu && !openMenu.list.contains(target) && !$('menubar').contains(target)) closeMenus(false);
}

export function perform(item) {
  closeMenus(true);
  call('tv_ed_perform', null, ['number'], [item]);
  page.afterAction();
}

function performEntry(submenu, key) {
  closeMenus(true);
  call('tv_ed_submenu', null, ['number', 'string'], [submenu, key]);
  page.afterAction();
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
export function focusMenuButton() { if (lastMenuButton) lastMenuButton.focus(); }

export function showMenu(index, focusFirst) {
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
export function showObjectMenu(x, y) {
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

export function refreshMenus() {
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
export function keyName(event) {
  let key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
  if (key === 'Delete') key = 'Del';
  return (event.ctrlKey || event.metaKey ? 'Ctrl+' : '') + (event.shiftKey ? 'Shift+' : '') +
         (event.altKey ? 'Alt+' : '') + key;
}

export function shortcutItem(event) {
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
