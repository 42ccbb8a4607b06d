// What the editor's parts share: the engine and how it is called, the
// view's canvas, and the small helpers every part uses.

const BANNER_SECONDS = 10;

export const $ = (id) => document.getElementById(id);
export const canvas = $('view');
export const context = canvas.getContext('2d');
export const previewCanvas = document.createElement('canvas');

// The running program, and what the parts tell each other.
export const page = {
  engine: null,
  dirty: true,         // the view is to be drawn again
  steps: null,         // the steps the core is given, while a test notes them
  afterAction: () => {},
  syncRequests: () => {},
};

// What the person did, as the core was told it, when a test asks for it:
// the same steps given to the core natively must make the same world.
const STEPS = new Set(['tv_ed_resize', 'tv_ed_perform', 'tv_ed_submenu', 'tv_ed_mouse', 'tv_ed_right',
                       'tv_ed_key', 'tv_ed_submit', 'tv_ed_edit', 'tv_ed_press', 'tv_ed_choose_lines',
                       'tv_ed_act', 'tv_ed_option', 'tv_ed_pair', 'tv_ed_next_pair', 'tv_ed_make_active',
                       'tv_ed_details', 'tv_ed_control', 'tv_ed_monitor_type', 'tv_ed_close',
                       'tv_ed_answer', 'tv_ed_answer_file']);
export function call(name, returns, types, args) {
  if (page.steps && STEPS.has(name)) page.steps.push([name, ...args]);
  return page.engine.ccall(name, returns, types, args);
}
export const json = (name, types, args) => JSON.parse(call(name, 'string', types || [], args || []));

// ---- Banners -------------------------------------------------------------------

export function banner(text, kind) {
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

// "Save &As..." -> label with its access letter marked, and the letter.
export function accessLabel(label) {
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
export const plain = (label) => label.replace(/&(.)/g, '$1');

// A button with its access letter marked.
export function button(label, act) {
  const b = document.createElement('button');
  b.type = 'button';
  const {span} = accessLabel(label);
  b.appendChild(span);
  b.addEventListener('click', act);
  return b;
}
