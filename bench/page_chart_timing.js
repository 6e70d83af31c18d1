// How long the family-tree page takes to show a chart, in headless
// chromium: from the change of address to the end of the next frame (the
// chart laid out and painted), RUNS times, alternating with a second
// address of the same chart so that each run draws it anew. Prints the
// median and every run, and the page's own marks where it has them (the
// engine, the HTML parse of the SVG, placing it).
//
//   node bench/page_chart_timing.js PAGE.html HASH [RUNS]
//   node bench/page_chart_timing.js build/web-test/browser/wide.html 'p=13&m=1&g=6&w=18' 15
'use strict';
const path = require('path');
const { launch } = require('../tests/web/cdp');

const [pageArg, hash, runsArg] = process.argv.slice(2);
const runs = parseInt(runsArg || '15', 10);

(async () => {
  const page = await launch();
  await page.send('Page.enable');
  await page.send('Page.navigate', { url: 'file://' + path.resolve(pageArg) + '#p=1' });
  await page.until("document.body && document.body.getAttribute('data-ready') === 'yes'", 'the page', 60000);
  const results = [];
  for (let i = 0; i < runs; ++i) {
    results.push(await page.eval(`new Promise(function (done) {
      var t0;
      function changed() {
        window.removeEventListener('hashchange', changed);
        requestAnimationFrame(function () {
          setTimeout(function () {
            var m = {};
            performance.getEntriesByType('mark').forEach(function (e) { m[e.name] = e.startTime; });
            performance.clearMarks();
            done({ shown: performance.now() - t0, engine: m['chart-drawn'] - m['chart-start'],
                   parse: m['chart-parsed'] - m['chart-drawn'], place: m['chart-placed'] - m['chart-parsed'],
                   boxes: document.querySelectorAll('#view rect.box').length });
          }, 0);
        });
      }
      window.addEventListener('hashchange', changed);
      t0 = performance.now();
      location.hash = ${JSON.stringify(hash)} + (${i} % 2 ? '' : '&again');
    })`));
    await new Promise((r) => setTimeout(r, 200));
  }
  const median = (k) => {
    const v = results.map((r) => r[k]).filter((x) => typeof x === 'number' && !isNaN(x)).sort((a, b) => a - b);
    return v.length ? v[Math.floor(v.length / 2)].toFixed(1) : '-';
  };
  console.log(`${results[0].boxes} boxes, ${runs} runs: shown ${median('shown')} ms (median); engine ${median('engine')}, ` +
              `parse ${median('parse')}, place ${median('place')}`);
  console.log('shown: ' + results.map((r) => r.shown.toFixed(0)).join(' '));
  await page.close();
})().catch((e) => { console.error(e); process.exit(1); });
