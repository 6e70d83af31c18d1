// The chart page: pan, zoom, find a person, show a box's full entry.
// The chart is the inline SVG #chart; the view is its window (#view), set up
// by ChartView (chart_view.js, put into the page before this script).
(function () {
  'use strict';
  var view = document.getElementById('view');
  var svg = document.getElementById('chart');
  var input = document.getElementById('q');
  var hits = document.getElementById('hits');
  var tip = document.getElementById('tip');
  var level = document.getElementById('zoomlevel');
  var boxes = Array.prototype.slice.call(svg.querySelectorAll('rect.box'));
  // Printing prints the page's pieces of the chart (#print), which show the
  // view's chart through <use>: the view itself is not changed for it.
  var cv = ChartView(view, svg, tip, { onZoom: function (percent) { level.textContent = percent + ' %'; } });

  document.addEventListener('keydown', function (e) {
    if (e.target === input || e.ctrlKey || e.metaKey || e.altKey) {
      if (e.target === input && e.key === 'Escape') { hits.hidden = true; input.blur(); }
      return;
    }
    if (e.key === '/') input.focus();
    else if (!cv.key(e)) return;
    e.preventDefault();
  });

  document.getElementById('fit').addEventListener('click', cv.fit);
  document.getElementById('actual').addEventListener('click', cv.actual);
  document.getElementById('zoomin').addEventListener('click', function () { cv.zoomBy(1.25); });
  document.getElementById('zoomout').addEventListener('click', function () { cv.zoomBy(1 / 1.25); });

  // --- search ----------------------------------------------------------------
  // Case and accents do not count: both sides are decomposed, the marks
  // dropped, and compared in lower case.
  function fold(s) {
    return (s || '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/\u00df/g, 'ss').toLowerCase();
  }
  boxes.forEach(function (b) {
    b._key = ['data-name', 'data-shown', 'data-written', 'data-roman']
      .map(function (a) { return fold(b.getAttribute(a)); }).join('\n');
  });

  function find(text) {
    var q = fold(text).trim();
    if (!q) return [];
    return boxes.filter(function (b) { return b._key.indexOf(q) >= 0; });
  }

  function list(found) {
    hits.textContent = '';
    if (!input.value.trim()) { hits.hidden = true; return; }
    if (!found.length) {
      var none = document.createElement('li');
      none.className = 'none';
      none.textContent = 'No match';
      hits.appendChild(none);
    }
    found.slice(0, 200).forEach(function (b) {
      var li = document.createElement('li');
      var btn = document.createElement('button');
      btn.type = 'button';
      btn.textContent = b.getAttribute('data-written') || b.getAttribute('data-name') || b.getAttribute('data-shown');
      var d = document.createElement('span');
      d.className = 'dates';
      d.textContent = b.getAttribute('data-dates');
      btn.appendChild(d);
      btn.addEventListener('click', function () { choose(b); hits.hidden = true; });
      li.appendChild(btn);
      hits.appendChild(li);
    });
    hits.hidden = false;
  }

  var current = null;
  function choose(box) {
    if (current) current.classList.remove('hit');
    current = box;
    box.classList.add('hit');
    cv.showBox(box);
  }

  input.addEventListener('input', function () { list(find(input.value)); });
  input.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') {
      var found = find(input.value);
      if (found.length) { choose(found[0]); hits.hidden = true; }
      setHash(input.value);
    } else if (e.key === 'ArrowDown') {
      var first = hits.querySelector('button');
      if (first) { first.focus(); e.preventDefault(); }
    }
  });
  hits.addEventListener('keydown', function (e) {
    var el = document.activeElement;
    if (!el || el.tagName !== 'BUTTON') return;
    var li = el.parentNode;
    var next = e.key === 'ArrowDown' ? li.nextSibling : e.key === 'ArrowUp' ? li.previousSibling : null;
    if (next && next.firstChild) { next.firstChild.focus(); e.preventDefault(); }
    if (e.key === 'Escape') { hits.hidden = true; input.focus(); }
  });
  hits.addEventListener('click', function () { setHash(input.value); });

  function setHash(q) {
    var hash = q.trim() ? '#q=' + encodeURIComponent(q.trim()) : ' ';
    if (history.replaceState) history.replaceState(null, '', hash === ' ' ? location.pathname : hash);
  }

  // The address: #q=NAME opens on the first box that matches; z=fit, z=100
  // or z=PERCENT sets the zoom first.
  function fromAddress() {
    var params = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (part) {
      var eq = part.indexOf('=');
      if (eq > 0) params[part.slice(0, eq)] = decodeURIComponent(part.slice(eq + 1).replace(/\+/g, ' '));
    });
    cv.fit();
    if (params.z && params.z !== 'fit' && !isNaN(parseFloat(params.z))) cv.zoomToPercent(parseFloat(params.z));
    if (params.q) {
      input.value = params.q;
      var found = find(params.q);
      if (found.length) choose(found[0]);
      else list(found);
    }
  }
  window.addEventListener('hashchange', fromAddress);

  fromAddress();
})();
