// The simulation view: its size, its drawing, and the mouse, touch and keys
// it passes to the core.
import {$, call, canvas, context, page} from './editor-page.js';
import {closeMenus, showObjectMenu} from './editor-menus.js';

const CURSORS = ['default', 'text', 'ew-resize', 'ns-resize', 'nwse-resize', 'nesw-resize',
                 'move', 'crosshair'];
const LONG_PRESS_MS = 550;


let zoom = 0;
export function resize() {
  const stage = $('stage');
  const ratio = window.devicePixelRatio || 1;
  let width = Math.max(1, stage.clientWidth - 8), height = Math.max(1, stage.clientHeight - 8);
  if (page.engine) {
    [width, height] = call('tv_fit_view', 'string', ['number', 'number', 'number', 'number'],
                           [width, height, call('tv_ed_aspect', 'number', [], []), zoom])
        .split(' ').map(Number);
  }
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  if (page.engine) call('tv_ed_resize', null, ['number', 'number', 'number'], [width, height, ratio]);
  page.dirty = true;
}

export function draw() {
  context.globalCompositeOperation = 'source-over';
  context.fillStyle = 'white';
  context.fillRect(0, 0, canvas.width, canvas.height);
  call('tv_ed_draw', null, [], []);
  page.dirty = false;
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
  page.dirty = true;
  if (kind !== 1) page.afterAction();
}

function rightButton(event, at) {
  const [x, y] = at || devicePoint(event);
  const show = call('tv_ed_right', 'number', ['number', 'number', 'number', 'number'],
                    [x, y, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0]);
  page.afterAction();
  if (show) showObjectMenu(event.clientX, event.clientY);
}

export function wireView() {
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
      page.afterAction();
    }
  });
  new ResizeObserver(() => resize()).observe($('stage'));
}
