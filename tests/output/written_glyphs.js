// Opens SVG charts and chart pages in a headless chromium and asks it
// (DevTools protocol, CSS.getPlatformFontsForNode) which faces drew each
// text of the chart: every character must be in one of those faces, as
// fontconfig reads the face's character set, so that no text shows a
// missing-glyph box; and the faces must be among those the text's
// font-family names (the faces Pango drew the PDF and PNG in), so that the
// browser fell back on nothing of its own. A probe text of a character no
// face holds is added to the first file, and must be found. Every text of
// a box lies inside the box as chromium draws it. On a page, the
// list of hits shows an Arabic and a Thai name in the faces of their scripts.
//
//   node written_glyphs.js FILE.svg|FILE.html...
'use strict';
const path = require('path');
const { execFileSync } = require('child_process');
const { launch } = require(path.join(__dirname, '..', 'web', 'cdp'));

const files = process.argv.slice(2).map((f) => path.resolve(f));
const kProbe = '\u{10FFFD}';
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
}

// The characters of a face (by its PostScript name), from fontconfig.
const charsets = new Map();
function charset(postScriptName) {
  if (!charsets.has(postScriptName)) {
    const out = execFileSync('fc-list', [':postscriptname=' + postScriptName, 'charset'], { encoding: 'utf8' });
    const ranges = [];
    for (const part of out.replace(/^.*?charset=/s, '').split(/\s+/)) {
      const m = /^([0-9a-f]+)(?:-([0-9a-f]+))?$/i.exec(part);
      if (m) ranges.push([parseInt(m[1], 16), parseInt(m[2] || m[1], 16)]);
    }
    charsets.set(postScriptName, ranges);
  }
  return charsets.get(postScriptName);
}
const holds = (ranges, cp) => ranges.some(([a, b]) => a <= cp && cp <= b);
// Blanks, controls and the bidi marks and isolates draw nothing.
const drawn = (cp) => cp > 0x20 && !(cp >= 0x200b && cp <= 0x200f) && !(cp >= 0x202a && cp <= 0x202e) &&
  !(cp >= 0x2066 && cp <= 0x2069);

// The characters of the text that none of the faces holds (a character
// that a face holds only as its parts, a letter and its marks, counts as held).
function missing(text, fonts) {
  const sets = fonts.map((f) => charset(f.postScriptName));
  const held = (cp) => sets.some((s) => holds(s, cp));
  const out = [];
  for (const ch of text) {
    const cp = ch.codePointAt(0);
    if (!drawn(cp) || held(cp)) continue;
    if ([...ch.normalize('NFD')].every((c) => held(c.codePointAt(0)))) continue;
    out.push('U+' + cp.toString(16).toUpperCase());
  }
  return out;
}

// The families of a CSS font-family value, unquoted.
const families = (value) => value.split(',').map((f) => f.trim().replace(/^['"]|['"]$/g, '')).filter(Boolean);

async function checkFile(page, file, probe) {
  await page.send('Page.navigate', { url: 'file://' + file });
  await page.until('document.readyState === "complete" && document.querySelectorAll("svg text").length > 0',
                   'the chart of ' + file);
  if (probe)
    await page.eval(`(function () {
      var g = document.querySelector('g.texts'), t = document.createElementNS('http://www.w3.org/2000/svg', 'text');
      t.setAttribute('id', 'probe'); t.setAttribute('x', '10'); t.setAttribute('y', '10');
      t.textContent = 'A${kProbe}'; g.appendChild(t); return true;
    })()`);
  const { root } = await page.send('DOM.getDocument', { depth: 0 });
  const { nodeIds } = await page.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: 'svg g.texts text' });
  let written = 0, checked = 0;
  const bad = [], foreign = [];
  let probeFound = false;
  for (const id of nodeIds) {
    const { attributes } = await page.send('DOM.getAttributes', { nodeId: id });
    const attr = {};
    for (let i = 0; i + 1 < attributes.length; i += 2) attr[attributes[i]] = attributes[i + 1];
    const text = await page.eval(`(function () { return document.querySelectorAll('svg g.texts text')[${checked}].textContent; })()`);
    ++checked;
    const { fonts } = await page.send('CSS.getPlatformFontsForNode', { nodeId: id });
    const lacking = missing(text, fonts);
    if (attr.id === 'probe') {
      probeFound = lacking.length === 1;
      continue;
    }
    if (lacking.length) bad.push(text + ' (' + lacking.join(' ') + ' in ' + fonts.map((f) => f.familyName).join(', ') + ')');
    if (attr['font-family']) {
      ++written;
      const allowed = families(attr['font-family']);
      for (const f of fonts)
        if (!allowed.includes(f.familyName)) foreign.push(text + ': ' + f.familyName + ' is not in ' + attr['font-family']);
    }
  }
  const name = path.basename(file);
  check(checked > 20 && written > 10, `${name}: ${checked} texts, ${written} of them in faces of their scripts`);
  check(bad.length === 0, `${name}: every character of every text is in a face chromium drew it in` +
        (bad.length ? ':\n  ' + bad.join('\n  ') : ''));
  check(foreign.length === 0, `${name}: chromium drew the written names in the faces their font-family names` +
        (foreign.length ? ':\n  ' + foreign.join('\n  ') : ''));
  if (probe) check(probeFound, `${name}: a probe character that no face holds is found missing`);
  // A text of a box inside the box (of those of its person, the one around
  // the text's middle: a person can have two boxes).
  const outside = await page.eval(`(function () {
    var boxes = Array.prototype.slice.call(document.querySelectorAll('rect.box')), out = [];
    document.querySelectorAll('svg g.texts text[data-record]').forEach(function (t) {
      var e = t.getBBox(), cx = e.x + e.width / 2, cy = e.y + e.height / 2;
      var b = boxes.map(function (r) { return r.getAttribute('data-record') === t.getAttribute('data-record') ? r.getBBox() : null; })
        .filter(function (r) { return r && cx >= r.x && cx <= r.x + r.width && cy >= r.y && cy <= r.y + r.height; })[0];
      if (!b || e.x < b.x - 0.01 || e.x + e.width > b.x + b.width + 0.01 || e.y < b.y - 0.01 || e.y + e.height > b.y + b.height + 0.01)
        out.push(t.textContent);
    });
    return out;
  })()`);
  check(outside.length === 0, `${name}: every text of a box stays inside its box` +
        (outside.length ? ':\n  ' + outside.join('\n  ') : ''));
  if (!file.endsWith('.html')) return;
  for (const [query, face] of [['\u0644\u064a\u0644\u0649', 'Noto Naskh Arabic'], ['\u0e2a\u0e21\u0e28\u0e23\u0e35', 'Noto Sans Thai']]) {
    await page.eval(`(function () { var q = document.getElementById('q'); q.value = '${query}';
      q.dispatchEvent(new Event('input')); return true; })()`);
    await page.until(`(function () { var b = document.querySelector('#hits button');
      return b !== null && b.textContent.indexOf('${query}') >= 0 && b.offsetWidth > 0; })()`, 'the hits of ' + query);
    const { nodeIds: hits } = await page.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#hits button' });
    const { fonts } = await page.send('CSS.getPlatformFontsForNode', { nodeId: hits[0] });
    const text = await page.eval(`document.querySelector('#hits button').firstChild.textContent`);
    check(fonts.some((f) => f.familyName === face) && missing(text, fonts).length === 0,
          `${name}: the hit ${text} is drawn in ${face} (${fonts.map((f) => f.familyName).join(', ')})`);
  }
}

(async () => {
  const page = await launch();
  try {
    await page.send('Page.enable');
    await page.send('DOM.enable');
    await page.send('CSS.enable');
    for (let i = 0; i < files.length; ++i) await checkFile(page, files[i], i === 0);
  } finally {
    await page.close();
  }
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.error('FAIL ' + e.message);
  process.exit(1);
});
