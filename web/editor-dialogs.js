// Every dialog the core asks for, drawn from its description: forms, lists,
// questions, file names, choices, and the Interactions and Monitor Control
// views. A nested dialog opens on top of the one that asked for it.
import {$, button, call, canvas, json, page, plain, previewCanvas} from './editor-page.js';
import {openHelp, pickFile} from './editor-files.js';


const shown = new Map();  // request id -> {dialog, kind, refresh}
export const dialogsOpen = () => shown.size > 0;

export function syncRequests() {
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
  page.afterAction();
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
  page.engine.talvexContexts[1] = paint;
  call('tv_ed_preview', null, ['number', 'number', 'number', 'number'],
       [id, index, picture.width, picture.height]);
  page.engine.talvexContexts[1] = previewCanvas.getContext('2d');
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
