// The chart page: pan, zoom, find a person, show a box's full entry.
// The chart is the inline SVG #chart; the view is its window (#view). The
// script shows a part of the chart by setting the SVG's viewBox: scale is
// screen pixels per chart point, (ox, oy) the chart point at the view's
// top-left corner.
(function () {
  'use strict';
  var view = document.getElementById('view');
  var svg = document.getElementById('chart');
  var input = document.getElementById('q');
  var hits = document.getElementById('hits');
  var tip = document.getElementById('tip');
  var level = document.getElementById('zoomlevel');
  var W = svg.viewBox.baseVal.width, H = svg.viewBox.baseVal.height;
  var ACTUAL = 96 / 72;  // 100 %: one point is 1/72 inch
  var boxes = Array.prototype.slice.call(svg.querySelectorAll('rect.box'));
  var scale = ACTUAL, ox = 0, oy = 0;
  // Zoomed far out, the strokes would fade below a pixel: they are kept at
  // about one pixel (the dots as much thicker than a line as the chart has
  // them, and apart) whatever the zoom.
  var lines = svg.querySelector('path.lines'), dots = svg.querySelector('path.dots');
  var lineWidth = parseFloat(lines.getAttribute('stroke-width'));
  var dotWidth = parseFloat(dots.getAttribute('stroke-width'));
  var dotPitch = parseFloat(dots.getAttribute('stroke-dasharray').split(' ')[1]);
  function strokes(s) {
    lines.setAttribute('stroke-width', Math.max(lineWidth, 1 / s));
    dots.setAttribute('stroke-width', Math.max(dotWidth, dotWidth / lineWidth / s));
    dots.setAttribute('stroke-dasharray', '0 ' + Math.max(dotPitch, 3 / s));
  }

  svg.removeAttribute('width');
  svg.removeAttribute('height');
  svg.setAttribute('preserveAspectRatio', 'xMinYMin meet');
  svg.style.width = '100%';
  svg.style.height = '100%';
  view.style.overflow = 'hidden';

  function size() { return { w: view.clientWidth || 1, h: view.clientHeight || 1 }; }
  function fitScale() { var v = size(); return Math.min(v.w / W, v.h / H); }
  function clampScale(s) { return Math.max(Math.min(fitScale(), ACTUAL) / 4, Math.min(s, 40)); }

  function show() {
    var v = size();
    // Keep some of the chart in the window whatever the pan.
    var vw = v.w / scale, vh = v.h / scale;
    ox = Math.max(-vw * 0.9, Math.min(ox, W - vw * 0.1));
    oy = Math.max(-vh * 0.9, Math.min(oy, H - vh * 0.1));
    svg.setAttribute('viewBox', ox + ' ' + oy + ' ' + vw + ' ' + vh);
    strokes(scale);
    level.textContent = Math.round(scale / ACTUAL * 100) + ' %';
  }

  // Zooms to scale s keeping the chart point under view pixel (px, py).
  function zoomTo(s, px, py) {
    var v = size();
    if (px === undefined) { px = v.w / 2; py = v.h / 2; }
    s = clampScale(s);
    var ux = ox + px / scale, uy = oy + py / scale;
    scale = s;
    ox = ux - px / scale;
    oy = uy - py / scale;
    show();
  }

  function fit() {
    var v = size();
    scale = fitScale();
    ox = -(v.w / scale - W) / 2;
    oy = -(v.h / scale - H) / 2;
    show();
  }

  function actual() { zoomTo(ACTUAL); }

  function centreOn(x, y) {
    var v = size();
    ox = x - v.w / scale / 2;
    oy = y - v.h / scale / 2;
    show();
  }

  function panBy(dx, dy) { ox += dx / scale; oy += dy / scale; show(); }

  // --- dragging and pinching ---------------------------------------------
  var pointers = {}, moved = 0, pinch = null;
  function pointerList() { return Object.keys(pointers).map(function (k) { return pointers[k]; }); }
  view.addEventListener('pointerdown', function (e) {
    if (e.button !== 0 && e.pointerType === 'mouse') return;
    try { view.setPointerCapture(e.pointerId); } catch (err) { /* a pointer the browser no longer tracks */ }
    pointers[e.pointerId] = { x: e.clientX, y: e.clientY };
    moved = 0;
    pinch = null;
    view.classList.add('dragging');
    hideTip();
  });
  view.addEventListener('pointermove', function (e) {
    var p = pointers[e.pointerId];
    if (!p) return;
    var list = pointerList();
    if (list.length === 2) {
      var a = list[0], b = list[1];
      var before = Math.hypot(a.x - b.x, a.y - b.y);
      p.x = e.clientX; p.y = e.clientY;
      var after = Math.hypot(a.x - b.x, a.y - b.y);
      var r = view.getBoundingClientRect();
      if (before > 0) zoomTo(scale * after / before, (a.x + b.x) / 2 - r.left, (a.y + b.y) / 2 - r.top);
      moved += 10;
      return;
    }
    var dx = e.clientX - p.x, dy = e.clientY - p.y;
    p.x = e.clientX; p.y = e.clientY;
    moved += Math.abs(dx) + Math.abs(dy);
    panBy(-dx, -dy);
  });
  function endPointer(e) {
    var wasTap = moved < 5 && pointerList().length === 1;
    delete pointers[e.pointerId];
    if (!pointerList().length) view.classList.remove('dragging');
    if (wasTap && e.type === 'pointerup') {
      var box = boxAt(e.clientX, e.clientY);
      if (box) showTip(box, e.clientX, e.clientY);
    }
  }
  view.addEventListener('pointerup', endPointer);
  view.addEventListener('pointercancel', endPointer);
  view.addEventListener('wheel', function (e) {
    e.preventDefault();
    var r = view.getBoundingClientRect();
    var d = e.deltaY * (e.deltaMode === 1 ? 30 : e.deltaMode === 2 ? 300 : 1);
    zoomTo(scale * Math.exp(-d * 0.0015), e.clientX - r.left, e.clientY - r.top);
  }, { passive: false });

  document.addEventListener('keydown', function (e) {
    if (e.target === input || e.ctrlKey || e.metaKey || e.altKey) {
      if (e.target === input && e.key === 'Escape') { hits.hidden = true; input.blur(); }
      return;
    }
    var v = size(), step = 0.15;
    switch (e.key) {
      case 'ArrowLeft': panBy(-v.w * step, 0); break;
      case 'ArrowRight': panBy(v.w * step, 0); break;
      case 'ArrowUp': panBy(0, -v.h * step); break;
      case 'ArrowDown': panBy(0, v.h * step); break;
      case '+': case '=': zoomTo(scale * 1.25); break;
      case '-': case '_': zoomTo(scale / 1.25); break;
      case '0': fit(); break;
      case '1': actual(); break;
      case '/': input.focus(); break;
      default: return;
    }
    e.preventDefault();
  });

  document.getElementById('fit').addEventListener('click', fit);
  document.getElementById('actual').addEventListener('click', actual);
  document.getElementById('zoomin').addEventListener('click', function () { zoomTo(scale * 1.25); });
  document.getElementById('zoomout').addEventListener('click', function () { zoomTo(scale / 1.25); });
  // A window that changes size keeps the chart point at its centre.
  var last = size();
  window.addEventListener('resize', function () {
    var v = size();
    ox += (last.w - v.w) / 2 / scale;
    oy += (last.h - v.h) / 2 / scale;
    last = v;
    show();
  });

  // --- the full entry of a box ---------------------------------------------
  function boxAt(x, y) {
    var el = document.elementFromPoint(x, y);
    return el && el.classList && el.classList.contains('box') ? el : null;
  }
  function showTip(box, x, y) {
    tip.textContent = '';
    var name = document.createElement('b');
    name.textContent = box.getAttribute('data-written') || box.getAttribute('data-name') || box.getAttribute('data-shown');
    tip.appendChild(name);
    var dates = box.getAttribute('data-dates');
    if (dates) tip.appendChild(document.createTextNode(dates));
    tip.appendChild(document.createElement('br'));
    tip.appendChild(document.createTextNode('record ' + box.getAttribute('data-record')));
    tip.hidden = false;
    var left = Math.min(x + 14, window.innerWidth - tip.offsetWidth - 4);
    var top = y + 18 + tip.offsetHeight > window.innerHeight ? y - tip.offsetHeight - 8 : y + 18;
    tip.style.left = Math.max(left, 4) + 'px';
    tip.style.top = Math.max(top, 4) + 'px';
  }
  function hideTip() { tip.hidden = true; }
  boxes.forEach(function (box) {
    box.addEventListener('pointerenter', function (e) {
      if (e.pointerType === 'mouse' && !view.classList.contains('dragging')) showTip(box, e.clientX, e.clientY);
    });
    box.addEventListener('pointerleave', function (e) { if (e.pointerType === 'mouse') hideTip(); });
  });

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
    var x = box.x.baseVal.value, y = box.y.baseVal.value;
    var w = box.width.baseVal.value, h = box.height.baseVal.value;
    var v = size();
    // Close enough to read the box, and never so close that it does not fit.
    var s = Math.max(scale, ACTUAL);
    s = Math.min(s, v.w / (w * 1.5), v.h / (h * 1.5));
    scale = clampScale(s);
    centreOn(x + w / 2, y + h / 2);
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
    if (params.z && params.z !== 'fit' && !isNaN(parseFloat(params.z))) {
      fit();
      zoomTo(ACTUAL * parseFloat(params.z) / 100);
    } else {
      fit();
    }
    if (params.q) {
      input.value = params.q;
      var found = find(params.q);
      if (found.length) choose(found[0]);
      else list(found);
    }
  }
  window.addEventListener('hashchange', fromAddress);

  // Printing prints the page's pieces of the chart (#print), which show the
  // view's chart through <use>: with the strokes as the chart has them.
  window.addEventListener('beforeprint', function () { strokes(1e9); });
  window.addEventListener('afterprint', function () { strokes(scale); });
  fromAddress();
})();
