// The family-tree page in a headless Firefox, opened from file://: it
// opens without a script error, a search answers (and says "No match" for
// nobody), a couple's chart is drawn, a permalink opens its chart, and no
// request leaves the page's own file. A screenshot of the chart is left in
// OUT_DIR.
//
//   node firefox_page.js PAGE.html OUT_DIR PERSON QUERY
//
// QUERY must list PERSON, whose first marriage can be charted.
'use strict';
const fs = require('fs');
const path = require('path');
const { launch } = require('./bidi');

const [pageArg, outArg, personArg, query] = process.argv.slice(2);
const pageUrl = 'file://' + path.resolve(pageArg);
const outDir = path.resolve(outArg);
const person = parseInt(personArg, 10);
fs.mkdirSync(outDir, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
}

(async () => {
  const page = await launch();
  const requests = [], problems = [];
  page.on((msg) => {
    if (msg.method === 'network.beforeRequestSent') requests.push(msg.params.request.url);
    if (msg.method === 'log.entryAdded' && (msg.params.type === 'javascript' || msg.params.level === 'error'))
      problems.push(msg.params.text);
  });
  await page.send('session.subscribe', { events: ['network.beforeRequestSent', 'log.entryAdded'] });
  const open = async (hash) => {
    await page.send('browsingContext.navigate', { context: page.context, url: 'about:blank', wait: 'complete' });
    await page.send('browsingContext.navigate', { context: page.context, url: pageUrl + hash, wait: 'complete' });
    await page.until("document.body && document.body.getAttribute('data-ready') !== null", 'the page to open', 60000);
  };

  await open('');
  check(await page.eval("document.body.getAttribute('data-ready')") === 'yes',
        'the page opens: ' + await page.eval("document.getElementById('status').textContent"));

  const found = await page.eval(`(function () {
    var input = document.getElementById('q'); input.value = ${JSON.stringify(query)};
    input.dispatchEvent(new Event('input'));
    return Array.prototype.map.call(document.querySelectorAll('#hits a'), function (a) { return a.getAttribute('data-record'); });
  })()`);
  check(found.indexOf(String(person)) >= 0, `search "${query}" lists person ${person} (${found.length} matches)`);
  const none = await page.eval(`(function () {
    var input = document.getElementById('q'); input.value = 'zzqxj nobody'; input.dispatchEvent(new Event('input'));
    return document.getElementById('hits').textContent; })()`);
  check(none.indexOf('No match') >= 0, 'a search that finds nobody says "No match"');

  await page.eval(`(location.hash = 'p=${person}&m=1&g=4&w=18', true)`);
  await page.until("document.body.getAttribute('data-chart') && document.body.getAttribute('data-chart-shown-ms')", 'the chart');
  const boxes = await page.eval("document.querySelectorAll('#view rect.box').length");
  check(/^(drawn|incomplete)$/.test(await page.eval("document.body.getAttribute('data-chart')")) && boxes > 0,
        `the couple of person ${person} is charted (${boxes} boxes)`);

  const hash = `#p=${person}&m=1&g=5&w=20`;
  await open(hash);
  await page.until("document.body.getAttribute('data-chart') && document.body.getAttribute('data-chart-shown-ms')", 'the permalink');
  check(await page.eval("document.getElementById('generations').value + '/' + document.getElementById('width').value") === '5/20' &&
        await page.eval("document.querySelectorAll('#view rect.box').length") > 0, 'the permalink ' + hash + ' opens that chart');
  const shot = await page.send('browsingContext.captureScreenshot', { context: page.context });
  fs.writeFileSync(path.join(outDir, 'firefox-chart.png'), Buffer.from(shot.data, 'base64'));

  const errors = await page.eval("document.body.getAttribute('data-errors') || ''");
  check(errors === '' && problems.length === 0, 'no script error' + (errors || problems.length ? ': ' + errors + problems.join('; ') : ''));
  const foreign = requests.filter((u) => !u.startsWith(pageUrl) && u !== 'about:blank' && !u.startsWith('blob:') && !u.startsWith('data:'));
  check(foreign.length === 0, `no network request (${requests.length} requests, all the page's own file)` +
        (foreign.length ? ': ' + foreign.join(' ') : ''));
  await page.close();
  if (failures) { console.log(failures + ' checks failed'); process.exit(1); }
})().catch((e) => { console.error(e); process.exit(1); });
