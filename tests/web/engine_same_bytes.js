// The engine of a page written by vovoz4-site (its WebAssembly module and
// loader, and the data files it carries, taken out of the page and run in
// node) against vovoz4-chart: for every married person of the data set (or
// every STEP-th of them) and each of their marriages, the text chart must be
// byte for byte the command's --long output and the SVG its --svg file,
// apart from the date drawn; a refused couple must give the command's
// message.
//
//   node engine_same_bytes.js PAGE.html DATA_DIR VOVOZ4_CHART [STEP|N,N... [GENERATIONS WIDTH]]
//
// A list of record numbers in place of STEP compares those persons only.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnSync } = require('child_process');

const [pagePath, dataArg, chartArg, stepArg, gensArg, widthArg] = process.argv.slice(2);
const dataDir = path.resolve(dataArg), chartCmd = path.resolve(chartArg);
const only = stepArg && stepArg.indexOf(',') >= 0 ? stepArg.split(',').map(Number) : null;
const step = only ? 1 : parseInt(stepArg || '1', 10);
const gens = parseInt(gensArg || '4', 10);
const width = parseInt(widthArg || '18', 10);

function dateless(svg) {
  // The title block's date line is the one part allowed to differ.
  return svg.replace(/\d{1,2} (January|February|March|April|May|June|July|August|September|October|November|December) \d{4}/g, 'DATE');
}

// What the page carries: its packed files, its meta data and its scripts.
function readPage(file) {
  const html = fs.readFileSync(file, 'utf8');
  const packed = {};
  for (const m of html.matchAll(/<script type="application\/octet-stream" class="packed" id="[^"]*" data-name="([^"]*)" data-size="\d+">([^<]*)<\/script>/g))
    packed[m[1]] = zlib.gunzipSync(Buffer.from(m[2], 'base64'));
  const meta = JSON.parse(/<script type="application\/json" id="meta">([^<]*)<\/script>/.exec(html)[1]);
  const scripts = [...html.matchAll(/<script>\n([\s\S]*?)<\/script>/g)].map((m) => m[1]);
  const loader = scripts.find((s) => s.indexOf('VovozEngine') >= 0);
  return { packed, meta, loader };
}

(async () => {
  const page = readPage(pagePath);
  const wasm = page.packed['vovoz4_engine.wasm'];
  delete page.packed['vovoz4_engine.wasm'];
  const factory = new Function('require', 'module', 'exports', '__dirname', '__filename',
                               page.loader + '\nreturn VovozEngine;')(require, {}, {}, __dirname, __filename);
  const engine = await factory({ wasmBinary: wasm });
  engine.FS.mkdir('/data');
  for (const f of Object.keys(page.packed)) engine.FS.writeFile('/data/' + f, page.packed[f]);
  const result = () => Buffer.from(engine.HEAPU8.subarray(engine._vz_result(), engine._vz_result() + engine._vz_result_size()));
  if (engine._vz_open() !== 0) throw new Error('open: ' + result().toString());
  if (engine._vz_index() !== 0) throw new Error('index: ' + result().toString());
  const index = JSON.parse(result().toString('utf8'));
  // The chart font and its advance as vovoz4-site measured them.
  const FONT = page.meta.font, advance = page.meta.advance;
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vz-engine-'));
  let compared = 0, refused = 0, failures = 0, married = 0;
  index.persons.forEach((p, n) => {
    if (!p || p[5].length === 0 || (only && only.indexOf(n) < 0)) return;
    if (married++ % step !== 0) return;
    for (let s = 1; s <= p[5].length; ++s) {
      const args = [dataDir, String(n), '--spouse', String(s), '--generations', String(gens), '--width', String(width)];
      // A page that withholds living persons is compared with the command's
      // SVG of the same choice (the text forms show everyone).
      // (what the engine draws: 0 the text chart, 2 the SVG).
      const withheld = page.meta.living !== 'show';
      const svgFile = path.join(tmp, 'c.svg');
      const cmd = withheld ? spawnSync(chartCmd, args.concat(['--svg', svgFile, '--living', page.meta.living]), { cwd: tmp })
                           : spawnSync(chartCmd, args.concat(['--long']), { cwd: tmp, maxBuffer: 1 << 28 });
      const status = engine.ccall('vz_chart', 'number', ['number', 'number', 'number', 'number', 'number', 'string', 'number'],
                                  [n, s, gens, width, withheld ? 2 : 0, FONT, advance]);
      if (cmd.status === 1) {
        const said = cmd.stderr.toString().trim();
        if (status !== 1 || result().toString().trim() !== said) {
          console.log(`person ${n} spouse ${s}: refused by the command (${said}), the engine says ${status}: ${result()}`);
          ++failures;
        }
        ++refused;
        continue;
      }
      if (status !== cmd.status || (!withheld && !result().equals(cmd.stdout))) {
        console.log(`person ${n} spouse ${s}: ${withheld ? 'SVG' : 'text chart'} differs (status ${status} / ${cmd.status})`);
        ++failures;
        continue;
      }
      if (!withheld) {
        spawnSync(chartCmd, args.concat(['--svg', svgFile]), { cwd: tmp });
        engine.ccall('vz_chart', 'number', ['number', 'number', 'number', 'number', 'number', 'string', 'number'],
                     [n, s, gens, width, 2, FONT, advance]);
      }
      if (dateless(result().toString('utf8')) !== dateless(fs.readFileSync(svgFile, 'utf8'))) {
        console.log(`person ${n} spouse ${s}: SVG differs`);
        ++failures;
        continue;
      }
      ++compared;
    }
  });
  fs.rmSync(tmp, { recursive: true, force: true });
  console.log(`${compared} couples the same in text and SVG, ${refused} refused alike, ${failures} different`);
  if (failures > 0 || compared === 0) process.exit(1);
})().catch((e) => { console.error(e); process.exit(1); });
