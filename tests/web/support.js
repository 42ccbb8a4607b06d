// What the page tests share: a server of the built site (with the examples
// under lessons/ and two made-up lessons), the browser, and reading pixels.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const root = path.resolve(__dirname, '../..');

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.css': 'text/css', '.vxw': 'text/plain', '.svg': 'image/svg+xml', '.png': 'image/png',
               '.json': 'application/json', '.webmanifest': 'application/manifest+json'};

function serve(site) {
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file;
    if (url === '/lessons/broken.vxw') {
      response.writeHead(200, {'Content-Type': 'text/plain'});
      response.end('begin_state;\nmol "nobody" x 1;\nno_such_command 3;\n');
      return;
    }
    if (url === '/lessons/big.vxw') {
      // Over 1.25 MB: a lesson with a long history (lines kept, not run, on opening).
      const piston = fs.readFileSync(path.join(root, 'examples', 'piston-lesson.vxw'), 'utf8');
      const filler = 'temperature 300;\n'.repeat(90000);
      response.writeHead(200, {'Content-Type': 'text/plain'});
      response.end(piston.replace('end_history;', filler + 'end_history;'));
      return;
    }
    if (url.startsWith('/lessons/') && url.endsWith('.vxw')) file = path.join(root, 'examples', path.basename(url));
    else file = path.join(site, path.normalize(url === '/' ? '/index.html' : url));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end('not found');
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'text/plain'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Pixels of the canvas close to a colour (the neon molecules' fill).
function pixelsOf(page, [r, g, b]) {
  return page.evaluate(([r, g, b]) => {
    const canvas = document.getElementById('view');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let k = 0; k < data.length; k += 4) {
      if (Math.abs(data[k] - r) < 12 && Math.abs(data[k + 1] - g) < 12 && Math.abs(data[k + 2] - b) < 12) {
        ++count;
      }
    }
    return count;
  }, [r, g, b]);
}

let lastPage = null;  // pictured when a test fails

// init: a script that runs in the page before its own (a stand-in for a
// browser feature, say).
async function openPage(browser, url, errors, init) {
  const page = lastPage = await browser.newPage({viewport: {width: 1100, height: 720}});
  if (init) await page.addInitScript(init);
  page.on('pageerror', (error) => errors.push(error.message));
  const started = Date.now();
  await page.goto(url);
  await page.evaluate(() => window.talvex.ready);
  return {page, firstFrameMs: Date.now() - started};
}


function launch(webBuild) {
  const { chromium } = require(path.join(webBuild, 'node_modules', 'playwright-core'));
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
}

// Runs each test with the browser and the site's address, and says how each went.
async function runTests(webBuild, tests) {
  const server = await serve(path.join(webBuild, 'site'));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch(webBuild);
  let failures = 0;
  for (const [name, test] of Object.entries(tests)) {
    try {
      const note = await test(browser, base);
      console.log(`ok   ${name}${note ? ' (' + note + ')' : ''}`);
    } catch (error) {
      ++failures;
      console.log(`FAIL ${name}: ${error.stack || error.message}`);
      if (lastPage && !lastPage.isClosed()) {
        const picture = path.join(require('os').tmpdir(), `talvex-${name}.png`);
        await lastPage.screenshot({path: picture}).catch(() => {});
        console.log(`     the page as it was: ${picture}`);
      }
    }
  }
  await browser.close();
  server.close();
  return failures;
}

module.exports = {root, serve, pixelsOf, openPage, runTests};
