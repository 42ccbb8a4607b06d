// Files in and out: what the person gives the page, what the core writes
// for them, and the help pages.
import {$, banner, json, page} from './editor-page.js';


// Puts a file the person gave into the engine's documents: its path, or null.
export function putFile(bytes, name) {
  const at = page.engine._malloc(Math.max(1, bytes.length));
  let put;
  try {
    page.engine.HEAPU8.set(bytes, at);
    put = json('tv_ed_put', ['number', 'number', 'string'], [at, bytes.length, name]);
  } finally {
    page.engine._free(at);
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
// The hidden file input answers the pick it was opened for.
export function pickedFile(file) {
  const done = pickDone;
  pickDone = null;
  if (!done) return;
  if (!file) { done(''); return; }
  readFile(file, (path) => done(path || ''));
}
export function pickFile(done) {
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

export function readFile(file, done) {
  file.arrayBuffer().then((buffer) => done(putFile(new Uint8Array(buffer), file.name)),
                          (error) => banner(`Could not read ${file.name}: ${error.message}`, 'error'));
}

export function download(path) {
  const data = page.engine.FS.readFile(path);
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
export function openHelp(address) {
  window.open(address || 'guide.html', 'talvex-help', 'width=640,height=720');
}
