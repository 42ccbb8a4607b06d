// The command console: its lines as the core sends them, and the entry line.
import {$, call, json, page} from './editor-page.js';
import {resize} from './editor-view.js';


export function refreshConsole() {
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

export function showConsole(shown) {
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

export function wireConsole() {
  const entry = $('console-entry');
  $('console-form').addEventListener('submit', (event) => {
    event.preventDefault();
    const done = json('tv_ed_submit', ['string'], [entry.value]);
    if (done.clear) entry.value = '';
    if (done.status) $('status').textContent = done.status;
    page.afterAction();
  });
  const focus = (focused) => call('tv_ed_entry_focus', null, ['number', 'number', 'number'],
                                  [focused ? 1 : 0, entry.value ? 1 : 0, 0]);
  entry.addEventListener('focus', () => focus(true));
  entry.addEventListener('blur', () => focus(false));
}
