// The family-tree page: unpacks the data files and the chart engine it
// carries, then finds persons, shows a person's family and draws the
// four-family chart of a couple with the engine (the chart command's own
// code, compiled to WebAssembly).
//
// The address holds what is shown: #p=N a person, #p=N&m=S&g=G&w=W that
// person's chart with the S-th marriage, G generations, boxes W characters
// wide; #q=TEXT a search. Every change of view goes through the address, so
// back and forward and a sent link show the same.
(function () {
  'use strict';
  var body = document.body;
  // Script errors are collected for the tests (and show in the status).
  window.addEventListener('error', function (e) {
    body.setAttribute('data-errors', (body.getAttribute('data-errors') || '') + e.message + ';');
  });
  window.addEventListener('unhandledrejection', function (e) {
    body.setAttribute('data-errors', (body.getAttribute('data-errors') || '') + String(e.reason) + ';');
  });

  var $ = function (id) { return document.getElementById(id); };
  var meta = JSON.parse($('meta').textContent);
  var input = $('q'), hits = $('hits'), status = $('status'), panel = $('panel');
  var pane = $('chartpane'), tools = $('tools'), note = $('note'), view = $('view'), tip = $('tip');
  var engine = null, persons = [], marriages = [];
  var LIVING = { show: 'Living persons are shown whole.',
                 names: 'Living persons are shown with their names only: their dates and places are not in this file.',
                 hide: 'Living persons are shown as \u201cLiving\u201d: nothing of theirs is in this file.' };

  function el(tag, attrs, text) {
    var e = document.createElement(tag);
    if (attrs) Object.keys(attrs).forEach(function (k) { e.setAttribute(k, attrs[k]); });
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // ---- Unpacking: base64, then gzip through the browser's own inflater.
  function unpack(script) {
    var text = atob(script.textContent), bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  function result() {
    var at = engine._vz_result();
    return engine.HEAPU8.slice(at, at + engine._vz_result_size());
  }
  function resultText() { return new TextDecoder().decode(result()); }

  // ---- Search: the engine finds persons as the chart command does (by
  // the name as written, romanised or in code page 437, without case or
  // accents, by GEDCOM id or record number).
  function find(q) {
    if (engine.ccall('vz_search', 'number', ['string'], [q]) !== 0) return [];
    return JSON.parse(resultText());
  }

  // A person's name as shown: as the family writes it, and its romanised
  // form beside one in other letters.
  function nameOf(n) { return persons[n].written || persons[n].name; }
  function nameEl(tag, n, attrs) {
    var e = el(tag, attrs);
    e.appendChild(el('span', { 'class': 'name', dir: 'auto' }, nameOf(n)));
    if (persons[n].also) e.appendChild(el('span', { 'class': 'also' }, persons[n].also));
    return e;
  }

  function lifeDates(p) {
    var s = [];
    if (p.birth) s.push('b. ' + p.birth);
    if (p.death) s.push('d. ' + p.death);
    return s.join('  ');
  }

  function spouseOf(n, m) {
    var mar = marriages[m];
    if (!mar) return 0;
    return mar.husband === n ? mar.wife : mar.husband;
  }

  var shown = [], chosen = -1;
  function list(q) {
    hits.textContent = '';
    chosen = -1;
    if (!q.trim()) { hits.hidden = true; return; }
    shown = find(q);
    if (!shown.length) {
      hits.appendChild(el('li', { 'class': 'none' }, 'No match'));
    }
    shown.slice(0, 200).forEach(function (n, i) {
      var p = persons[n], li = el('li', { role: 'option', id: 'hit-' + i });
      var a = nameEl('a', n, { href: '#p=' + n, 'data-record': n });
      var extra = lifeDates(p);
      var sp = p.marriages.map(function (m) { return spouseOf(n, m); }).filter(Boolean)
        .map(nameOf);
      if (sp.length) extra += (extra ? '; ' : '') + 'm. ' + sp.join(', ');
      if (p.id) extra += ' \u00b7 @' + p.id + '@';
      a.appendChild(el('span', { 'class': 'dates' }, extra));
      li.appendChild(a);
      hits.appendChild(li);
    });
    if (shown.length > 200) hits.appendChild(el('li', { 'class': 'none' }, (shown.length - 200) + ' more: type more of the name'));
    hits.hidden = false;
  }
  function mark(i) {
    var items = hits.querySelectorAll('li[role=option]');
    if (!items.length) return;
    chosen = (i + items.length) % items.length;
    items.forEach(function (li, k) { li.classList.toggle('chosen', k === chosen); });
    items[chosen].scrollIntoView({ block: 'nearest' });
  }
  input.addEventListener('input', function () { list(input.value); });
  input.addEventListener('keydown', function (e) {
    if (e.key === 'ArrowDown') { mark(chosen + 1); e.preventDefault(); }
    else if (e.key === 'ArrowUp') { mark(chosen - 1); e.preventDefault(); }
    else if (e.key === 'Escape') { hits.hidden = true; }
    else if (e.key === 'Enter') {
      var items = hits.querySelectorAll('li[role=option] a');
      if (items.length) go('p=' + items[Math.max(chosen, 0)].getAttribute('data-record'));
      else if (input.value.trim()) go('q=' + encodeURIComponent(input.value.trim()));
      e.preventDefault();
    }
  });
  hits.addEventListener('click', function () { hits.hidden = true; });

  // ---- The address.
  function go(hash) {
    if (location.hash.replace(/^#/, '') === hash) show(); else location.hash = hash;
  }
  function state() {
    var s = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (part) {
      var i = part.indexOf('=');
      if (i > 0) s[part.slice(0, i)] = decodeURIComponent(part.slice(i + 1));
    });
    return s;
  }
  function chartHash(n, m, g, w) { return 'p=' + n + '&m=' + m + '&g=' + g + '&w=' + w; }

  function link(n) {
    if (!n || !persons[n]) return el('span', { 'class': 'unknown' }, 'not known');
    var a = nameEl('a', n, { href: '#p=' + n, 'class': 'person' });
    var d = lifeDates(persons[n]);
    if (d) a.title = d;
    return a;
  }

  // ---- The person panel.
  function showPerson(n) {
    var p = persons[n];
    panel.textContent = '';
    panel.hidden = false;
    if (!p) { panel.appendChild(el('p', { 'class': 'refused' }, 'No person ' + n + ' in this family tree.')); return; }
    panel.appendChild(nameEl('h1', n));
    var facts = el('p', { 'class': 'facts' });
    facts.textContent = [lifeDates(p), p.sex === 'M' ? 'male' : p.sex === 'F' ? 'female' : '',
                         'record ' + n, p.id ? 'GEDCOM @' + p.id + '@' : '']
      .filter(Boolean).join(' \u00b7 ');
    panel.appendChild(facts);
    var par = marriages[p.parents];
    var dl = el('dl');
    dl.appendChild(el('dt', null, 'Parents'));
    var dd = el('dd');
    if (par) { dd.appendChild(link(par.husband)); dd.appendChild(document.createTextNode(' and ')); dd.appendChild(link(par.wife)); }
    else dd.textContent = 'not known';
    dl.appendChild(dd);
    p.marriages.forEach(function (m, i) {
      var mar = marriages[m];
      dl.appendChild(el('dt', null, p.marriages.length > 1 ? 'Marriage ' + (i + 1) : 'Marriage'));
      var md = el('dd');
      md.appendChild(link(spouseOf(n, m)));
      if (mar.date) md.appendChild(document.createTextNode(', m. ' + mar.date));
      var st = state();
      var b = el('a', { href: '#' + chartHash(n, i + 1, st.g || 4, st.w || 18), 'class': 'chartlink' }, 'Chart this couple');
      md.appendChild(document.createTextNode(' '));
      md.appendChild(b);
      if (mar.children.length) {
        var ul = el('ul', { 'class': 'children' });
        mar.children.forEach(function (c) { var li = el('li'); li.appendChild(link(c)); ul.appendChild(li); });
        md.appendChild(ul);
      }
      dl.appendChild(md);
    });
    if (!p.marriages.length) { dl.appendChild(el('dt', null, 'Marriages')); dl.appendChild(el('dd', null, 'none in the file')); }
    panel.appendChild(dl);
  }

  // ---- The chart.
  var chart = { n: 0, m: 1, g: 4, w: 18 };
  function draw(n, m, g, w, what) {
    return engine.ccall('vz_chart', 'number', ['number', 'number', 'number', 'number', 'number', 'string', 'number'],
                        [n, m, g, w, what, meta.font, meta.advance]);
  }

  function option(select, value, text, selected) {
    var o = el('option', { value: value }, text);
    if (selected) o.selected = true;
    select.appendChild(o);
  }

  function toolsFor(n, m, g, w) {
    tools.textContent = '';
    var p = persons[n];
    if (p.marriages.length > 1) {
      var ms = el('select', { id: 'marriage', 'aria-label': 'Marriage' });
      p.marriages.forEach(function (mm, i) {
        var s = spouseOf(n, mm);
        option(ms, i + 1, 'with ' + (s ? nameOf(s) : 'unknown'), i + 1 === m);
      });
      ms.addEventListener('change', function () { go(chartHash(n, ms.value, g, w)); });
      tools.appendChild(ms);
    }
    var gs = el('select', { id: 'generations', 'aria-label': 'Generations' });
    for (var k = 3; k <= 6; ++k) option(gs, k, k + ' generations', k === g);
    gs.addEventListener('change', function () { go(chartHash(n, m, gs.value, w)); });
    tools.appendChild(gs);
    var ws = el('select', { id: 'width', 'aria-label': 'Box width' });
    for (var b = 10; b <= 60; b += 2) option(ws, b, 'boxes of ' + b, b === w);
    ws.addEventListener('change', function () { go(chartHash(n, m, g, ws.value)); });
    tools.appendChild(ws);
    [['fit', 'Fit', function () { cv.fit(); }], ['actual', '100 %', function () { cv.actual(); }],
     ['zoomout', '\u2212', function () { cv.zoomBy(1 / 1.25); }], ['zoomin', '+', function () { cv.zoomBy(1.25); }]]
      .forEach(function (t) {
        var btn = el('button', { id: t[0], type: 'button' }, t[1]);
        btn.addEventListener('click', t[2]);
        tools.appendChild(btn);
      });
    var findBox = el('input', { id: 'findbox', type: 'search', placeholder: 'Find in chart', 'aria-label': 'Find in chart' });
    findBox.addEventListener('input', function () { findInChart(findBox.value); });
    tools.appendChild(findBox);
    [['savesvg', 'Save SVG', function () { save(2, 'image/svg+xml', '.svg'); }],
     ['savetext', 'Save text chart', function () { save(0, 'text/plain', '.txt'); }],
     ['saveutf8', 'Save text (UTF-8)', function () { save(1, 'text/plain;charset=utf-8', '-utf8.txt'); }],
     ['print', 'Print', function () { window.print(); }]]
      .forEach(function (t) {
        var btn = el('button', { id: t[0], type: 'button' }, t[1]);
        btn.addEventListener('click', t[2]);
        tools.appendChild(btn);
      });
  }

  // The engine's note on the last chart (UTF-8).
  function engineNote() {
    return engine.UTF8ToString(engine._vz_note());
  }

  // Saves the chart in a form; the text chart, which has the program's room
  // for boxes, may leave persons out: the note says so.
  function save(what, type, suffix) {
    var code = draw(chart.n, chart.m, chart.g, chart.w, what);
    if (code === 1) return;
    var name = 'chart-' + chart.n + '-' + chart.m + '-' + chart.g + '-' + chart.w + suffix;
    note.hidden = code !== 3;
    note.textContent = code === 3 ? 'Saved ' + name + '. ' + engineNote() : '';
    var a = el('a', { download: name });
    a.href = URL.createObjectURL(new Blob([result()], { type: type }));
    body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  }

  function showChart(n, m, g, w) {
    showPerson(n);
    chart = { n: n, m: m, g: g, w: w };
    pane.hidden = false;
    toolsFor(n, m, g, w);
    note.hidden = true;
    dropView();
    view.textContent = '';
    var t0 = performance.now();
    performance.mark('chart-start');
    var code = draw(n, m, g, w, 2);
    var text = resultText();
    performance.mark('chart-drawn');
    if (code === 1) {
      // The chart command's own words for a couple it cannot chart.
      view.appendChild(el('p', { 'class': 'refused', id: 'refusal' }, 'This couple cannot be charted: ' + text));
      body.setAttribute('data-chart-ms', String(Math.round(performance.now() - t0)));
      body.setAttribute('data-chart', 'refused');
      return;
    }
    var extra = engineNote();
    if (extra.trim()) { note.textContent = extra; note.hidden = false; }
    // The HTML parser takes the SVG (without its XML declaration) faster
    // than an XML parse and an import into the page.
    var holder = document.createElement('div');
    holder.innerHTML = text.replace(/^<\?xml[^>]*>\s*/, '');
    var svg = holder.querySelector('svg');
    performance.mark('chart-parsed');
    setUpView(svg);
    performance.mark('chart-placed');
    // Drawn by the engine and placed in the page, then shown (after the
    // next frame), for the timings.
    body.setAttribute('data-chart-ms', String(Math.round(performance.now() - t0)));
    body.removeAttribute('data-chart-shown-ms');
    requestAnimationFrame(function () {
      setTimeout(function () { body.setAttribute('data-chart-shown-ms', String(Math.round(performance.now() - t0))); }, 0);
    });
    body.setAttribute('data-chart', code === 3 ? 'incomplete' : 'drawn');
    body.classList.add('charted');
  }

  // ---- The window onto the chart (ChartView, shared with the chart page):
  // one for each chart drawn, on a fresh view element, so that the last
  // chart's listeners go with it.
  var cv = null;
  function setUpView(svg) {
    var fresh = view.cloneNode(false);
    view.parentNode.replaceChild(fresh, view);
    view = fresh;
    if (cv) cv.detach();
    // The view is measured and the chart fitted before the chart joins the
    // page: it is laid out once, when the page is drawn next.
    cv = ChartView(view, svg, tip, { printWhole: true,
                                    onZoom: function (percent) { body.setAttribute('data-zoom', String(percent)); } });
    cv.fit();
    view.addEventListener('click', function (e) {
      var box = e.target.closest && e.target.closest('rect.box');
      if (box && !cv.dragged()) go('p=' + box.getAttribute('data-record'));
    });
    view.addEventListener('keydown', function (e) { if (cv.key(e)) e.preventDefault(); });
    view.appendChild(svg);
  }
  function dropView() {
    if (cv) cv.detach();
    cv = null;
  }

  // The boxes of the persons the search finds.
  function findInChart(q) {
    if (!cv) return;
    var found = {}, first = null;
    if (q.trim()) find(q).forEach(function (n) { found[n] = true; });
    view.querySelectorAll('rect.box').forEach(function (box) {
      var hit = found[box.getAttribute('data-record')] === true;
      box.classList.toggle('hit', hit);
      if (hit && !first) first = box;
    });
    if (first) cv.showBox(first);
  }

  // ---- What the address says.
  function num(v, lo, hi, dflt) { var n = parseInt(v, 10); return isNaN(n) ? dflt : Math.max(lo, Math.min(hi, n)); }
  function show() {
    var s = state();
    hits.hidden = true;
    tip.hidden = true;
    if (s.q !== undefined) {
      input.value = s.q;
      list(s.q);
      return;
    }
    var n = parseInt(s.p, 10);
    if (!n) {
      pane.hidden = true;
      dropView();
      panel.textContent = '';
      panel.appendChild(el('p', { 'class': 'hello' },
        'Type a name (any part, any case, accents or not) or a GEDCOM id in the box above to find anyone of the ' +
        (persons.length - 1) + ' persons of this family tree.'));
      return;
    }
    body.classList.remove('charted');
    if (s.m !== undefined && persons[n]) showChart(n, num(s.m, 1, 8, 1), num(s.g, 3, 6, 4), num(s.w, 8, 60, 18));
    else { pane.hidden = true; dropView(); showPerson(n); }
    body.setAttribute('data-shown', location.hash);
  }
  window.addEventListener('hashchange', show);

  // ---- Start: unpack the files and the engine, open the data set, index it.
  var t0 = performance.now();
  var packed = Array.prototype.slice.call(document.querySelectorAll('script.packed'));
  Promise.all(packed.map(unpack)).then(function (contents) {
    var files = {};
    packed.forEach(function (s, i) { files[s.getAttribute('data-name')] = contents[i]; });
    var wasm = files['vovoz4_engine.wasm'];
    delete files['vovoz4_engine.wasm'];
    return VovozEngine({ wasmBinary: wasm, print: function () {}, printErr: function () {} }).then(function (m) {
      engine = m;
      engine.FS.mkdir('/data');
      Object.keys(files).forEach(function (name) { engine.FS.writeFile('/data/' + name, files[name]); });
      if (engine._vz_open() !== 0) throw new Error(resultText());
      if (engine._vz_index() !== 0) throw new Error(resultText());
      var index = JSON.parse(resultText());
      persons = index.persons.map(function (p) {
        return p && { name: p[0], sex: p[1], birth: p[2], death: p[3], parents: p[4], marriages: p[5],
                      written: p[6], also: p[7], id: p[8] };
      });
      marriages = index.marriages.map(function (m) { return m && { husband: m[0], wife: m[1], date: m[2], children: m[3] }; });
      var opened = engineNote();
      status.textContent = (persons.length - 1) + ' persons' + (opened.trim() ? ' \u2014 ' + opened.trim() : '');
      $('footer').textContent = meta.title + ' \u00b7 made ' + meta.made + ' \u00b7 ' + LIVING[meta.living] +
        (meta.withheld ? ' (' + meta.withheld + ' living persons)' : '') + ' \u00b7 --living ' + meta.living;
      input.disabled = false;
      input.focus();
      body.setAttribute('data-ready-ms', String(Math.round(performance.now() - t0)));
      body.setAttribute('data-ready', 'yes');
      show();
    });
  }).catch(function (e) {
    // A data set the engine cannot read says why, as the command would.
    status.textContent = 'This family tree cannot be opened: ' + (e && e.message ? e.message : e);
    status.classList.add('refused');
    body.setAttribute('data-ready', 'failed');
  });
})();
