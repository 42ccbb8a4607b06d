// Unsaved work in the browser's storage.
import {call} from './editor-page.js';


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

export function keep(changes) {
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

// The copies this page keeps, as the core names them now.
export function hold(keys) {
  if (keys.join() === heldKeys.join()) return;
  heldKeys = keys;
  markAlive();
}

function markAlive() {
  const now = String(Date.now());
  for (const key of heldKeys) localStorage.setItem(ALIVE + key, now);
}

export async function recover() {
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
