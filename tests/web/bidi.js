// A headless Firefox driven over WebDriver BiDi, the W3C protocol Firefox
// speaks itself (no geckodriver): it listens on a WebSocket of the loopback
// interface, on a port it chooses and names on its standard error. The
// WebSocket client is node's own where it has one, else the ws module
// (Debian's node-ws). The profile is a fresh folder whose preferences keep
// Firefox from reaching out on its own (updates, telemetry, remote
// settings).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const WebSocketClass = globalThis.WebSocket || require('ws');

const kPrefs = {
  'app.update.disabledForTesting': true,
  'app.normandy.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'browser.safebrowsing.downloads.enabled': false,
  'browser.newtabpage.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'datareporting.healthreport.uploadEnabled': false,
  'toolkit.telemetry.enabled': false,
  'extensions.update.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'services.settings.server': 'data:,',
  'remote.prefs.recommended': true,
};

// Resolves with what lines of the stream match, or rejects after timeoutMs.
function waitForLine(stream, pattern, timeoutMs) {
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Firefox did not say ' + pattern + ' in time:\n' + text)), timeoutMs);
    stream.on('data', (chunk) => {
      text += chunk.toString('utf8');
      const m = pattern.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m);
      }
    });
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vz-firefox-'));
  fs.writeFileSync(path.join(profile, 'user.js'),
                   Object.entries(kPrefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(''));
  const child = spawn('firefox-esr', ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0',
                                      '--window-size=1280,800', 'about:blank'],
                      { stdio: ['ignore', 'ignore', 'pipe'], env: Object.assign({}, process.env, { MOZ_CRASHREPORTER_DISABLE: '1' }) });
  const exited = new Promise((r) => child.on('exit', r));
  let m;
  try {
    m = await waitForLine(child.stderr, /WebDriver BiDi listening on (ws:\/\/[^\s]+)/, 60000);
  } catch (e) {
    child.kill();
    throw e;
  }
  const socket = new WebSocketClass(m[1] + '/session');
  await new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = (e) => reject(new Error('no WebSocket to Firefox: ' + (e.message || e.type)));
  });
  let id = 0;
  const waiting = new Map(), listeners = [];
  socket.onmessage = (event) => {
    const msg = JSON.parse(typeof event.data === 'string' ? event.data : event.data.toString('utf8'));
    if (msg.id !== undefined && waiting.has(msg.id)) {
      const w = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.type === 'error') w.reject(new Error(w.method + ': ' + msg.error + ' ' + msg.message));
      else w.resolve(msg.result);
    } else if (msg.type === 'event') {
      listeners.forEach((l) => l(msg));
    }
  };
  function send(method, params) {
    const msg = { id: ++id, method, params: params || {} };
    return new Promise((resolve, reject) => {
      waiting.set(msg.id, { resolve, reject, method });
      socket.send(JSON.stringify(msg));
    });
  }
  await send('session.new', { capabilities: {} });
  const tree = await send('browsingContext.getTree', {});
  const context = tree.contexts[0].context;
  const page = {
    send,
    context,
    on: (fn) => listeners.push(fn),
    // The value of an expression in the page (JSON-serialisable).
    async eval(expression) {
      const r = await send('script.evaluate', {
        expression: `Promise.resolve(${expression}).then(function (v) { return JSON.stringify(v === undefined ? null : v); })`,
        target: { context }, awaitPromise: true });
      if (r.type === 'exception') throw new Error('in page: ' + (r.exceptionDetails && r.exceptionDetails.text));
      return JSON.parse(r.result.value);
    },
    // Polls the expression until it is true (or gives up after timeoutMs).
    async until(expression, what, timeoutMs = 20000) {
      const start = Date.now();
      for (;;) {
        try {
          if (await page.eval(expression)) return;
        } catch (e) {
          // A page on its way (navigating) has no realm to evaluate in.
        }
        if (Date.now() - start > timeoutMs) throw new Error('timed out waiting for ' + what);
        await new Promise((r) => setTimeout(r, 20));
      }
    },
    async close() {
      try { await send('browser.close', {}); } catch (e) { /* gone already */ }
      socket.close();
      const killer = setTimeout(() => child.kill('SIGKILL'), 10000);
      await exited;
      clearTimeout(killer);
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  return page;
}

module.exports = { launch };
