// The family-tree page of a data set imported from a GEDCOM file with names
// in ten scripts (tests/import/multi_script.ged), in a headless chromium:
// the search finds a person by the name as written, its romanised form and
// the code page 437 form, ignoring case and accents, and by GEDCOM id, in
// the box and through #q=; it says "No match" for nobody; the list, the
// panel and its links show each name as written with its romanised form
// (the file's, else the record's) beside one in other letters. Screenshots in OUT_DIR.
//
//   node written_names_page.js PAGE.html OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { launch } = require('./cdp');

const [pageArg, outArg] = process.argv.slice(2);
const pageUrl = 'file://' + path.resolve(pageArg);
const outDir = path.resolve(outArg);
fs.mkdirSync(outDir, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
}

// query, the record it must list (0: nobody), and how that record is shown
// (name, the form beside it).
const searches = [
  ['ليلى منصور', 6, 'ليلى منصور', 'Lyly Mnswr'],
  ['Lyly Mnswr', 6],
  ['משה', 5, 'משה לוי', 'Msh Lwy'],
  ['Sarah Levi', 2, 'שרה לוי', 'Sarah Levi'],
  ['SARAH', 2],
  ['张磊', 9, '张磊', 'Lei Zhang'],
  ['lei zhang', 9],
  ['Tarō', 16, '山田太郎', 'Tarō Yamada'],  // the file's romanised form
  ['taro yamada', 16],
  ['Þórður', 15, 'Þórður Jónsson', ''],
  ['thordur jonsson', 15],
  ['Γεώργιος', 7],
  ['georgios', 7],
  ['οικονομου', 18, 'Μαρία Οικονόμου', 'Maria Economou'],
  ['Economou', 18],
  ['Łucja Żyńska', 14, 'Łucja Wąsowska-Żyńska', ''],
  ['lucja zynska', 14],
  ['김서연', 10],
  ['राहुल', 11],
  ['สมศรี', 12],
  ['nguyen', 13],
  ['@I5@', 5],
  ['i20', 20],
  ['F4', 7],
  ['Κυριακή', 0],
  ['ליلى', 0],
  ['nobody of that name', 0],
];

(async () => {
  const page = await launch();
  const problems = [];
  page.on((msg) => {
    if (msg.method === 'Runtime.exceptionThrown') problems.push(msg.params.exceptionDetails.text);
  });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  const shot = async (name) => {
    const r = await page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(outDir, name + '.png'), Buffer.from(r.data, 'base64'));
  };
  const open = async (hash) => {
    await page.send('Page.navigate', { url: 'about:blank' });
    await page.until("location.href === 'about:blank'", 'a blank page');
    await page.send('Page.navigate', { url: pageUrl + hash });
    await page.until("document.body && document.body.getAttribute('data-ready') !== null", 'the page to open', 60000);
  };
  // What the list of hits holds: record, name, the form beside it; or the
  // "No match" line.
  const hits = `(function () {
    var none = document.querySelector('#hits li.none');
    return { none: none ? none.textContent : '', hidden: document.getElementById('hits').hidden,
             found: Array.prototype.map.call(document.querySelectorAll('#hits a'), function (a) {
               var also = a.querySelector('.also');
               return [parseInt(a.getAttribute('data-record'), 10), a.querySelector('.name').textContent,
                       also ? also.textContent : ''];
             }) };
  })()`;

  await open('');
  check(await page.eval("document.body.getAttribute('data-ready')") === 'yes', 'the page opens');
  for (const [q, record, name, also] of searches) {
    const r = await page.eval(`(function () {
      var input = document.getElementById('q'); input.value = ${JSON.stringify(q)};
      input.dispatchEvent(new Event('input')); return ${hits}; })()`);
    if (record === 0) {
      check(r.found.length === 0 && r.none === 'No match', `"${q}" finds nobody and says so (${r.none})`);
      continue;
    }
    const hit = r.found.find((h) => h[0] === record);
    check(hit !== undefined, `"${q}" finds record ${record} (${r.found.map((h) => h[0]).join(',')})`);
    if (hit && name !== undefined)
      check(hit[1] === name && hit[2] === also, `record ${record} is listed as "${hit[1]}" beside "${hit[2]}"`);
  }
  await page.eval("(function () { var i = document.getElementById('q'); i.value = 'ova'; i.dispatchEvent(new Event('input')); })()");
  await shot('written-search');

  // The address: #q= of a name as written, and of nobody.
  await open('#q=' + encodeURIComponent('Смирнов'));
  const byAddress = await page.eval(hits);
  check(!byAddress.hidden && byAddress.found.length === 1 && byAddress.found[0][0] === 1 &&
        byAddress.found[0][1] === 'Иван Смирнов', '#q=Смирнов lists Иван Смирнов');
  await open('#q=' + encodeURIComponent('Петрова'));
  const nobody = await page.eval(hits);
  check(!nobody.hidden && nobody.none === 'No match', '#q= of nobody says "No match"');

  // The panel: the name as written, its links too.
  await open('#p=1');
  await page.until("document.querySelector('#panel h1')", 'the panel');
  const panel = await page.eval(`(function () {
    var h = document.querySelector('#panel h1');
    return { name: h.querySelector('.name').textContent, also: (h.querySelector('.also') || {}).textContent,
             facts: document.querySelector('#panel .facts').textContent,
             links: Array.prototype.map.call(document.querySelectorAll('#panel a.person .name'),
                                             function (a) { return a.textContent; }) }; })()`);
  check(panel.name === 'Иван Смирнов' && panel.also === 'Ivan Smirnov', `the panel shows ${panel.name} (${panel.also})`);
  check(/GEDCOM @I1@/.test(panel.facts), 'the panel gives the GEDCOM id: ' + panel.facts);
  for (const linked of ['Григорій Сковорода', 'Татьяна Кузнецова', 'שרה לוי'])
    check(panel.links.indexOf(linked) >= 0, `the panel links ${linked} (${panel.links.join(', ')})`);
  await shot('written-panel');

  // Find in chart finds boxes by the name as written too.
  await open('#p=1&m=1&g=4&w=18');
  await page.until("document.body.getAttribute('data-chart')", 'the chart');
  const marked = await page.eval(`(function () {
    var f = document.getElementById('findbox'); f.value = 'שרה'; f.dispatchEvent(new Event('input'));
    return Array.prototype.map.call(document.querySelectorAll('#view rect.box.hit'), function (b) {
      return b.getAttribute('data-record'); }); })()`);
  check(marked.length > 0 && marked.every((r) => r === '2'), 'find in chart marks the boxes of שרה לוי (' + marked.join(',') + ')');

  // The chart draws the names as written in their boxes, in their scripts'
  // faces, with the romanised form under them (what --svg draws).
  const drawn = await page.eval(`(function () {
    var out = {};
    Array.prototype.forEach.call(document.querySelectorAll('#view text[data-kind="name"]'), function (t) {
      var r = t.getAttribute('data-record');
      (out[r] = out[r] || []).push([t.textContent, t.getAttribute('font-family') || '', t.getComputedTextLength()]);
    });
    return out; })()`);
  for (const [record, name, face, roman] of [['2', 'שרה לוי', 'Noto Sans Hebrew', 'SARAH LEVI'],
                                             ['6', 'ليلى منصور', 'Noto Naskh Arabic', 'LYLY MNSWR'],
                                             ['1', 'Иван Смирнов', '', 'IVAN SMIRNOV']]) {
    const texts = drawn[record] || [];
    const written = texts.find((t) => t[0] === name);
    check(written && written[1].indexOf(face) >= 0 && written[2] > 0,
          `the chart's box of record ${record} shows ${name} in ${face || 'the chart font'} (${JSON.stringify(texts)})`);
    check(texts.some((t) => t[0] === roman), `under it ${roman}`);
  }
  await shot('written-chart');

  const errors = await page.eval("document.body.getAttribute('data-errors') || ''");
  check(errors === '' && problems.length === 0, 'no script error' + (errors || problems.length ? ': ' + errors + problems.join('; ') : ''));
  await page.close();
  if (failures) { console.log(failures + ' checks failed'); process.exit(1); }
})().catch((e) => { console.error(e); process.exit(1); });
