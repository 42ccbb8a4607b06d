// Prints, for each document, what `talvex-cli fingerprint DOC [--steps N | --replay]`
// prints, computed by the browser build of the engine under Node.
//   node --no-experimental-fetch tests/web/fingerprint.js MODULE.js (--steps N | --replay) DOC...
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
  const [modulePath, mode, ...rest] = process.argv.slice(2);
  let steps = 0;
  let documents = rest;
  if (mode === '--steps') {
    steps = Number(rest[0]);
    documents = rest.slice(1);
  } else if (mode !== '--replay') {
    throw new Error('usage: fingerprint.js MODULE.js (--steps N | --replay) DOC...');
  }
  const createTalvex = require(path.resolve(modulePath));
  const talvex = await createTalvex({print: () => {}, printErr: () => {}});
  for (const document of documents) {
    const bytes = fs.readFileSync(document);
    const at = talvex._malloc(Math.max(1, bytes.length));
    talvex.HEAPU8.set(bytes, at);
    const problem = talvex.ccall('tv_open', 'string', ['number', 'number', 'string'],
                                 [at, bytes.length, path.basename(document)]);
    talvex._free(at);
    if (problem) throw new Error(problem);
    if (mode === '--replay') talvex.ccall('tv_replay_headless', null, [], []);
    talvex.ccall('tv_step', null, ['number'], [steps]);
    const summary = talvex.ccall('tv_summary', 'string', [], []);
    const fingerprint = talvex.ccall('tv_fingerprint', 'string', [], []);
    console.log(`${document}: ${summary} ${fingerprint}`);
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
