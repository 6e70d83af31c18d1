// Drives the family-tree page written by vovoz4-site in a headless
// chromium, as a reader would: search by each form of a name and by GEDCOM
// id, open a panel, follow a parent link, chart a couple, change the
// generations and the box width, go back and forward, open a permalink,
// save the SVG and the text charts (compared with vovoz4-chart's files),
// print to PDF (pdftotext must hold every box's text), see a refused
// couple's message. No script error and no request beyond the page itself
// may happen. Screenshots of the search, the panel and a chart are left in
// OUT_DIR, with the timings (timings.json: the chart drawn by the engine
// and placed in the page, and shown after the next frame).
//
//   node page_test.js PAGE.html DATA_DIR VOVOZ4_CHART OUT_DIR PERSON|auto [QUERY:NAME [HASH]]
//
// QUERY:NAME: a query without accents that must list a person whose name
// holds NAME (with its accents); HASH: a permalink whose chart is timed.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { launch } = require('./cdp');

const [pageArg, dataArg, chartArg, outArg, personArg, accentedArg, timedArg] = process.argv.slice(2);
const pageFile = path.resolve(pageArg), dataDir = path.resolve(dataArg), chartCmd = path.resolve(chartArg);
const outDir = path.resolve(outArg);
const pageUrl = 'file://' + pageFile;
fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(path.join(outDir, 'downloads'), { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
}
function chart(args) { return spawnSync(chartCmd, [dataDir].concat(args), { cwd: outDir, maxBuffer: 1 << 28 }); }
function dateless(svg) {
  return svg.replace(/\d{1,2} (January|February|March|April|May|June|July|August|September|October|November|December) \d{4}/g, 'DATE');
}
// The person to chart: as given, or (auto) the last married person of the
// data set whose chart the command draws.
function choosePerson() {
  if (personArg !== 'auto') return parseInt(personArg, 10);
  const count = fs.statSync(path.join(dataDir, 'FAMLFILE.DT4')).size / 230;
  for (let n = count; n > 0; --n)
    if (chart([String(n), '--spouse', '1', '--long']).status === 0) return n;
  throw new Error('no couple to chart in ' + dataDir);
}
const person = choosePerson();

function fold(s) { return s.normalize('NFD').replace(/[\u0300-\u036f]/g, ''); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitForFile(file, timeoutMs = 10000) {
  const start = Date.now();
  while (!fs.existsSync(file) || fs.existsSync(file + '.crdownload')) {
    if (Date.now() - start > timeoutMs) throw new Error('no download ' + file);
    await sleep(20);
  }
  // Complete once its size stays.
  let size = -1;
  while (fs.statSync(file).size !== size) { size = fs.statSync(file).size; await sleep(50); }
  return fs.readFileSync(file);
}

(async () => {
  const page = await launch();
  const requests = [], problems = [];
  page.on((msg) => {
    if (msg.method === 'Network.requestWillBeSent') requests.push(msg.params.request.url);
    if (msg.method === 'Runtime.exceptionThrown') problems.push(msg.params.exceptionDetails.text + ' ' +
      (msg.params.exceptionDetails.exception ? msg.params.exceptionDetails.exception.description : ''));
    if (msg.method === 'Log.entryAdded' && msg.params.entry.level === 'error') problems.push(msg.params.entry.text);
    if (msg.method === 'Runtime.consoleAPICalled' && msg.params.type === 'error') problems.push('console.error');
  });
  await page.send('Network.enable');
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Page.enable');
  await page.browser('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: path.join(outDir, 'downloads') });
  const shot = async (name) => {
    const r = await page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(outDir, name + '.png'), Buffer.from(r.data, 'base64'));
  };
  const timings = {};

  // ---- Open.
  const opened = Date.now();
  await page.send('Page.navigate', { url: pageUrl });
  await page.until("document.body && document.body.getAttribute('data-ready') !== null", 'the page to open', 60000);
  timings.openWallMs = Date.now() - opened;
  check(await page.eval("document.body.getAttribute('data-ready')") === 'yes',
        'the page opens: ' + await page.eval("document.getElementById('status').textContent"));
  timings.readyMs = parseInt(await page.eval("document.body.getAttribute('data-ready-ms')"), 10);
  const index = await page.eval(`({ footer: document.getElementById("footer").textContent })`);
  check(/--living (show|names|hide)/.test(index.footer), 'the footer says which living choice was made: ' + index.footer);

  // ---- Search by each form of the name and by GEDCOM id.
  await page.send('Page.navigate', { url: pageUrl + '#p=' + person });
  await page.until(`location.hash === '#p=${person}' && document.querySelector('#panel h1')`, 'the panel');
  const personName = await page.eval("document.querySelector('#panel h1 .name').textContent");
  const gedcomId = (/GEDCOM @([^@]+)@/.exec(await page.eval("document.querySelector('#panel .facts').textContent")) || [])[1];
  const words = personName.split(' ');
  const queries = [personName, personName.toUpperCase(), personName.toLowerCase(), fold(personName).toUpperCase(),
                   words[0].slice(0, 3).toLowerCase() + ' ' + words[words.length - 1]];
  if (gedcomId) queries.push('@' + gedcomId + '@', gedcomId.toLowerCase());
  let slowest = 0;
  for (const q of queries) {
    const r = await page.eval(`(function () {
      var input = document.getElementById('q');
      input.value = ${JSON.stringify(q)};
      var t = performance.now();
      input.dispatchEvent(new Event('input'));
      var ms = performance.now() - t;
      var found = Array.prototype.some.call(document.querySelectorAll('#hits a'),
        function (a) { return a.getAttribute('data-record') === '${person}'; });
      return { ms: ms, found: found, count: document.querySelectorAll('#hits a').length };
    })()`);
    slowest = Math.max(slowest, r.ms);
    check(r.found, `search "${q}" finds person ${person} (${r.count} matches, ${r.ms.toFixed(1)} ms)`);
  }
  timings.searchMs = slowest;
  if (accentedArg) {
    const [q, expected] = accentedArg.split(':');
    const names = await page.eval(`(function () {
      var input = document.getElementById('q'); input.value = ${JSON.stringify(q)}; input.dispatchEvent(new Event('input'));
      return Array.prototype.map.call(document.querySelectorAll('#hits a .name'), function (e) { return e.textContent; }); })()`);
    check(names.some((n) => n.indexOf(expected) >= 0), `search "${q}" lists ${expected} (${names.slice(0, 3).join(', ')})`);
  }
  const none = await page.eval(`(function () {
    var input = document.getElementById('q'); input.value = 'zzqxj nobody'; input.dispatchEvent(new Event('input'));
    return document.getElementById('hits').textContent; })()`);
  check(none.indexOf('No match') >= 0, 'a search that finds nobody says "No match"');
  // Keyboard: type, arrow down, Enter.
  await page.eval("(function () { var i = document.getElementById('q'); i.value = ''; i.focus(); })()");
  await page.send('Input.insertText', { text: personName });
  await shot('search');
  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
  await page.until(`document.querySelector('#panel h1') && document.getElementById('hits').hidden`, 'Enter to open the first match');
  check(/^#p=\d+$/.test(await page.eval('location.hash')), 'Enter opens the first match: ' + await page.eval('location.hash'));

  // ---- The panel and a parent link.
  await page.eval(`location.hash = 'p=${person}'`);
  await page.until(`location.hash === '#p=${person}'`, 'the panel of the person');
  await shot('panel');
  const father = await page.eval(`(function () {
    var dts = document.querySelectorAll('#panel dt');
    for (var i = 0; i < dts.length; ++i) if (dts[i].textContent === 'Parents') {
      var a = dts[i].nextElementSibling.querySelector('a.person');
      if (a) { var h = a.getAttribute('href'); a.click(); return h; }
    }
    return null; })()`);
  check(father !== null, 'the panel links the parents');
  if (father) {
    await page.until(`location.hash === ${JSON.stringify(father)}`, 'the parent link');
    const parentName = await page.eval("document.querySelector('#panel h1 .name').textContent");
    check(parentName.trim() !== '', 'the parent link opens ' + father + ': ' + parentName);
    await page.eval('history.back()');
    await page.until(`location.hash === '#p=${person}'`, 'back to the person');
  }

  // ---- Chart the couple, change generations and width, back and forward.
  await page.eval("document.querySelector('#panel a.chartlink').click()");
  await page.until("document.body.getAttribute('data-chart') && location.hash.indexOf('&m=') > 0", 'the chart');
  timings.chartMs = parseInt(await page.eval("document.body.getAttribute('data-chart-ms')"), 10);
  check(/^(drawn|incomplete)$/.test(await page.eval("document.body.getAttribute('data-chart')")), 'the couple is charted');
  const boxes = await page.eval("document.querySelectorAll('#view rect.box').length");
  check(boxes > 0, boxes + ' boxes in the chart');
  await page.until("document.body.getAttribute('data-chart-shown-ms')", 'the chart on the screen');
  await shot('chart');
  // No missing glyph: every text of the chart is drawn with the chart font
  // itself (a character the font lacks would be drawn by another one).
  await page.send('DOM.enable');
  await page.send('CSS.enable');
  const root = (await page.send('DOM.getDocument', { depth: 0 })).root.nodeId;
  const texts = (await page.send('DOM.querySelectorAll', { nodeId: root, selector: '#view svg text' })).nodeIds;
  const used = new Map();
  for (const nodeId of texts) {
    for (const f of (await page.send('CSS.getPlatformFontsForNode', { nodeId })).fonts)
      used.set(f.familyName, (used.get(f.familyName) || 0) + f.glyphCount);
  }
  const chartFont = await page.eval("JSON.parse(document.getElementById('meta').textContent).font");
  check(texts.length > 0 && [...used.keys()].every((f) => f === chartFont),
        `every chart text is drawn in ${chartFont} (${texts.length} texts; fonts used: ` +
        [...used].map(([f, n]) => f + ' ' + n + ' glyphs').join(', ') + ')');
  await page.eval("(function () { var s = document.getElementById('generations'); s.value = '5'; s.dispatchEvent(new Event('change')); })()");
  await page.until("location.hash.indexOf('&g=5&w=18') > 0 && document.getElementById('generations').value === '5'", 'five generations');
  await page.eval("(function () { var s = document.getElementById('width'); s.value = '20'; s.dispatchEvent(new Event('change')); })()");
  await page.until("location.hash.indexOf('&g=5&w=20') > 0 && document.getElementById('width').value === '20'", 'box width 20');
  await page.eval('history.back()');
  await page.until("location.hash.indexOf('&g=5&w=18') > 0 && document.getElementById('width').value === '18'", 'back');
  await page.eval('history.forward()');
  await page.until("location.hash.indexOf('&g=5&w=20') > 0 && document.getElementById('width').value === '20'", 'forward');
  check(true, 'generations and width change the chart; back and forward step through them');
  // The mouse over a box (a corner of it, clear of its texts) shows its tip.
  const corner = await page.eval(`(function () {
    var r = document.querySelectorAll('#view rect.box')[0].getBoundingClientRect();
    return { x: r.left + 2, y: r.bottom - 2 }; })()`);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: corner.x, y: corner.y });
  await page.until("!document.getElementById('tip').hidden", 'the tip of a box');
  check(/record \d+/.test(await page.eval("document.getElementById('tip').textContent")), 'the mouse over a box shows its tip');
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 2, y: 2 });
  await page.until("document.getElementById('tip').hidden", 'the tip to go');
  // Find in chart and zoom.
  const found = await page.eval(`(function () {
    var f = document.getElementById('findbox'); f.value = ${JSON.stringify(personName.split(' ')[0])};
    f.dispatchEvent(new Event('input'));
    document.getElementById('zoomin').click();
    return document.querySelectorAll('#view rect.box.hit').length; })()`);
  check(found > 0, 'find in chart marks ' + found + ' boxes');
  // A click on a box opens that person's panel; back returns to the chart.
  const clicked = await page.eval(`(function () {
    var box = document.querySelectorAll('#view rect.box')[0];
    box.dispatchEvent(new MouseEvent('click', { bubbles: true }));
    return box.getAttribute('data-record'); })()`);
  await page.until(`location.hash === '#p=${clicked}'`, 'the panel of a clicked box');
  await page.eval('history.back()');
  await page.until("location.hash.indexOf('&g=5&w=20') > 0 && document.querySelectorAll('#view rect.box').length > 0", 'back to the chart');
  check(true, 'a click on a box opens person ' + clicked + "'s panel");

  // ---- Save: the same bytes as the command.
  const hash = await page.eval('location.hash');
  const m = /p=(\d+)&m=(\d+)&g=(\d+)&w=(\d+)/.exec(hash);
  const args = [m[1], '--spouse', m[2], '--generations', m[3], '--width', m[4]];
  const stem = `chart-${m[1]}-${m[2]}-${m[3]}-${m[4]}`;
  await page.eval("document.getElementById('savetext').click()");
  const long = chart(args.concat(['--long']));
  check((await waitForFile(path.join(outDir, 'downloads', stem + '.txt'))).equals(long.stdout),
        'the saved text chart is the --long file');
  // A text chart without room for everyone: the page says so in its words.
  const said = await page.eval("document.getElementById('note').hidden ? '' : document.getElementById('note').textContent");
  if (long.status === 3)
    check(/no room for everyone: \d+ persons? (is|are) not on it/.test(said) && said.indexOf('--') < 0,
          'the page says the saved text chart leaves persons out: ' + said.replace(/\n/g, ' '));
  else
    check(said === '', 'no note on a complete text chart');
  await page.eval("document.getElementById('saveutf8').click()");
  check((await waitForFile(path.join(outDir, 'downloads', stem + '-utf8.txt'))).equals(chart(args.concat(['--long', '--utf8'])).stdout),
        'the saved UTF-8 text chart is the --long --utf8 file');
  await page.eval("document.getElementById('savesvg').click()");
  const svgFile = path.join(outDir, 'command.svg');
  chart(args.concat(['--svg', svgFile]));
  check(dateless((await waitForFile(path.join(outDir, 'downloads', stem + '.svg'))).toString()) ===
        dateless(fs.readFileSync(svgFile, 'utf8')), 'the saved SVG is the --svg file (apart from the date)');

  // ---- Print to PDF: every box's text is in it.
  const shown = await page.eval("Array.prototype.map.call(document.querySelectorAll('#view rect.box'), function (b) { return b.getAttribute('data-shown'); })");
  const pdf = await page.send('Page.printToPDF', { landscape: true, printBackground: true });
  const pdfFile = path.join(outDir, 'print.pdf');
  fs.writeFileSync(pdfFile, Buffer.from(pdf.data, 'base64'));
  const text = spawnSync('pdftotext', ['-raw', pdfFile, '-']).stdout.toString().replace(/\s+/g, ' ');
  const missing = shown.filter((s) => text.indexOf(s.replace(/\s+/g, ' ').trim()) < 0);
  check(missing.length === 0, `the printed PDF holds every box text (${shown.length} boxes${missing.length ? '; missing: ' + missing.slice(0, 5).join(' | ') : ''})`);

  // ---- A permalink opens the page at that chart.
  await page.send('Page.navigate', { url: 'about:blank' });
  await page.until("location.href === 'about:blank'", 'a blank page');
  await page.send('Page.navigate', { url: pageUrl + hash });
  await page.until("document.body && document.body.getAttribute('data-chart')", 'the permalink', 60000);
  check(await page.eval("document.getElementById('generations').value + '/' + document.getElementById('width').value") ===
        m[3] + '/' + m[4] && await page.eval("document.querySelectorAll('#view rect.box').length") > 0,
        'the permalink ' + hash + ' opens that chart');

  if (timedArg) {
    await page.send('Page.navigate', { url: 'about:blank' });
    await page.until("location.href === 'about:blank'", 'a blank page');
    await page.send('Page.navigate', { url: pageUrl + timedArg });
    await page.until("document.body && document.body.getAttribute('data-chart')", 'the timed chart', 60000);
    timings.timedChart = timedArg;
    timings.timedChartMs = parseInt(await page.eval("document.body.getAttribute('data-chart-ms')"), 10);
    await page.until("document.body.getAttribute('data-chart-shown-ms')", 'the timed chart on the screen');
    timings.timedChartShownMs = parseInt(await page.eval("document.body.getAttribute('data-chart-shown-ms')"), 10);
    timings.timedChartBoxes = await page.eval("document.querySelectorAll('#view rect.box').length");
    await shot('timed-chart');
  }

  // ---- A couple the command refuses: the page says why, in its words.
  const refusedAt = [];
  for (let n = 1; n < 400 && refusedAt.length === 0; ++n) {
    const r = chart([String(n), '--spouse', '1', '--long']);
    if (r.status === 1 && /marriage|parents|not known|has no/i.test(r.stderr.toString())) refusedAt.push([n, r.stderr.toString().trim()]);
  }
  if (refusedAt.length) {
    const [n, said] = refusedAt[0];
    await page.eval(`location.hash = 'p=${n}&m=1&g=4&w=18'`);
    await page.until("document.body.getAttribute('data-chart') === 'refused' && document.getElementById('refusal')", 'the refusal');
    const words = await page.eval("document.getElementById('refusal').textContent");
    check(words.indexOf(said.split('\n')[0]) >= 0, `a refused couple (${n}) is explained with the command's words: ${words}`);
  }

  // ---- No script error, no request beyond the page's own file.
  const errors = await page.eval("document.body.getAttribute('data-errors') || ''");
  check(errors === '' && problems.length === 0, 'no script error' + (errors || problems.length ? ': ' + errors + problems.join('; ') : ''));
  const foreign = requests.filter((u) => !u.startsWith(pageUrl) && u !== 'about:blank' && !u.startsWith('blob:') && !u.startsWith('data:'));
  check(foreign.length === 0, `no network request (${requests.length} requests, all the page's own file or blob downloads)` +
        (foreign.length ? ': ' + foreign.join(' ') : ''));
  fs.writeFileSync(path.join(outDir, 'timings.json'), JSON.stringify(timings, null, 1) + '\n');
  console.log('timings: ' + JSON.stringify(timings));
  await page.close();
  if (failures) { console.log(failures + ' checks failed'); process.exit(1); }
})().catch((e) => { console.error(e); process.exit(1); });
