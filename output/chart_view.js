// The window onto a chart drawn as SVG, shared by the chart page and the
// family-tree page: drag or the arrow keys pan; the wheel, a pinch, + and -
// zoom; fit and 100 %; hovering over or tapping a box shows its full entry
// in the tip. The view
// shows a part of the chart by setting the SVG's viewBox: scale is screen
// pixels per chart point, (ox, oy) the chart point at the view's top-left.
//
// ChartView(view, svg, tip, options) sets the view up and returns what its
// page needs (svg may join the view only after that, and after a first fit,
// so that a large chart is laid out once, when the page is next drawn); options.onZoom(percent) is told every change of zoom, and with
// options.printWhole the view shows the whole chart while it is printed (a
// page that prints pieces of its own leaves it). detach() removes its
// listeners from the window for a page that shows another chart later.
function ChartView(view, svg, tip, options) {
  'use strict';
  var onZoom = options.onZoom;
  var W = svg.viewBox.baseVal.width, H = svg.viewBox.baseVal.height;
  var ACTUAL = 96 / 72;  // 100 %: one point is 1/72 inch
  var scale = ACTUAL, ox = 0, oy = 0;
  var windowListeners = [];
  function onWindow(type, fn) { window.addEventListener(type, fn); windowListeners.push([type, fn]); }
  // Zoomed far out, the strokes would fade below a pixel: they are kept at
  // about one pixel (the dots as much thicker than a line as the chart has
  // them, and apart) whatever the zoom.
  var lines = svg.querySelector('path.lines'), dots = svg.querySelector('path.dots');
  var lineWidth = lines ? parseFloat(lines.getAttribute('stroke-width')) : 1;
  var dotWidth = dots ? parseFloat(dots.getAttribute('stroke-width')) : 1;
  var dotPitch = dots ? parseFloat(dots.getAttribute('stroke-dasharray').split(' ')[1]) : 1;
  function strokes(s) {
    if (lines) lines.setAttribute('stroke-width', Math.max(lineWidth, 1 / s));
    if (!dots) return;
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
    if (onZoom) onZoom(Math.round(scale / ACTUAL * 100));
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

  // Shows a box close enough to read it, and never so close that it does
  // not fit; tells whether it is whole in the window.
  function showBox(box) {
    var x = box.x.baseVal.value, y = box.y.baseVal.value;
    var w = box.width.baseVal.value, h = box.height.baseVal.value;
    var v = size();
    var s = Math.max(scale, ACTUAL);
    s = Math.min(s, v.w / (w * 1.5), v.h / (h * 1.5));
    scale = clampScale(s);
    centreOn(x + w / 2, y + h / 2);
    var r = box.getBoundingClientRect(), vr = view.getBoundingClientRect();
    return r.left >= vr.left && r.right <= vr.right && r.top >= vr.top && r.bottom <= vr.bottom;
  }

  // --- dragging and pinching ---------------------------------------------
  var pointers = {}, moved = 0;
  function pointerList() { return Object.keys(pointers).map(function (k) { return pointers[k]; }); }
  view.addEventListener('pointerdown', function (e) {
    if (e.button !== 0 && e.pointerType === 'mouse') return;
    try { view.setPointerCapture(e.pointerId); } catch (err) { /* a pointer the browser no longer tracks */ }
    pointers[e.pointerId] = { x: e.clientX, y: e.clientY };
    moved = 0;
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

  // The keys of the view; true when the key was one of them.
  function key(e) {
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
      default: return false;
    }
    return true;
  }

  // A window that changes size keeps the chart point at its centre.
  var last = size();
  onWindow('resize', function () {
    var v = size();
    ox += (last.w - v.w) / 2 / scale;
    oy += (last.h - v.h) / 2 / scale;
    last = v;
    show();
  });

  // --- the full entry of a box ---------------------------------------------
  function boxAt(x, y) {
    var el = document.elementFromPoint(x, y);
    return isBox(el) ? el : null;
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
  // One listener for all the boxes (a chart may have thousands): a box has
  // nothing inside it, so over and out of it are entering and leaving it.
  function isBox(el) { return el && el.classList && el.classList.contains('box'); }
  view.addEventListener('pointerover', function (e) {
    if (e.pointerType === 'mouse' && isBox(e.target) && !view.classList.contains('dragging')) showTip(e.target, e.clientX, e.clientY);
  });
  view.addEventListener('pointerout', function (e) { if (e.pointerType === 'mouse' && isBox(e.target)) hideTip(); });

  // Printed, the strokes are as the chart has them.
  var saved = null;
  onWindow('beforeprint', function () {
    if (options.printWhole) {
      saved = svg.getAttribute('viewBox');
      svg.setAttribute('viewBox', '0 0 ' + W + ' ' + H);
    }
    strokes(1e9);
  });
  onWindow('afterprint', function () {
    if (saved) svg.setAttribute('viewBox', saved);
    strokes(scale);
  });

  return {
    fit: fit,
    actual: actual,
    zoomBy: function (f) { zoomTo(scale * f); },
    zoomToPercent: function (p) { zoomTo(ACTUAL * p / 100); },
    showBox: showBox,
    key: key,
    // Whether the last pointer press moved the chart (a drag, not a click).
    dragged: function () { return moved >= 5; },
    detach: function () {
      windowListeners.forEach(function (l) { window.removeEventListener(l[0], l[1]); });
      hideTip();
    },
  };
}
