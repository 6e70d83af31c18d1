// A headless chromium driven over the DevTools protocol on a pipe
// (--remote-debugging-pipe: commands in on fd 3, answers out on fd 4, each
// message ending in a NUL byte), so that no port is opened and no package
// beyond node and chromium is needed.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vz-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-default-apps', '--hide-scrollbars',
                '--user-data-dir=' + profile, '--remote-debugging-pipe', '--window-size=1280,800', 'about:blank'];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn('/usr/bin/chromium', args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  child.stderr.on('data', () => {});
  const toBrowser = child.stdio[3], fromBrowser = child.stdio[4];
  let id = 0, buffer = '';
  const waiting = new Map(), listeners = [];
  fromBrowser.on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const msg = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (msg.id !== undefined && waiting.has(msg.id)) {
        const w = waiting.get(msg.id);
        waiting.delete(msg.id);
        if (msg.error) w.reject(new Error(w.method + ': ' + msg.error.message)); else w.resolve(msg.result);
      } else if (msg.method) {
        listeners.forEach((l) => l(msg));
      }
    }
  });
  function send(method, params, sessionId) {
    const msg = { id: ++id, method, params: params || {} };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      waiting.set(msg.id, { resolve, reject, method });
      toBrowser.write(JSON.stringify(msg) + '\0');
    });
  }
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = {
    send: (method, params) => send(method, params, sessionId),
    on: (fn) => listeners.push((msg) => { if (msg.sessionId === sessionId) fn(msg); }),
    browser: (method, params) => send(method, params),
    async eval(expression) {
      const r = await send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId);
      if (r.exceptionDetails) throw new Error('in page: ' + (r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text));
      return r.result.value;
    },
    // Polls the expression until it is true (or gives up after timeoutMs).
    async until(expression, what, timeoutMs = 20000) {
      const start = Date.now();
      for (;;) {
        if (await page.eval(expression)) return;
        if (Date.now() - start > timeoutMs) throw new Error('timed out waiting for ' + what);
        await new Promise((r) => setTimeout(r, 20));
      }
    },
    async close() {
      try { await send('Browser.close'); } catch (e) { /* gone already */ }
      await new Promise((r) => { if (child.exitCode !== null) r(); else child.on('exit', r); });
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  return page;
}

module.exports = { launch };
