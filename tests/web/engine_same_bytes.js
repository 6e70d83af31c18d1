// The page's engine (WebAssembly, in node) against vovoz4-chart: for every
// married person of a data set (or every STEP-th of them) and each of their
// marriages, the text chart must be byte for byte the command's --long
// output and the SVG its --svg file, apart from the date drawn; a refused
// couple must give the command's message.
//
//   node engine_same_bytes.js ENGINE.js DATA_DIR VOVOZ4_CHART [STEP [GENERATIONS WIDTH]]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');

const [enginePath, dataArg, chartArg, stepArg, gensArg, widthArg] = process.argv.slice(2);
const dataDir = path.resolve(dataArg), chartCmd = path.resolve(chartArg);
const step = parseInt(stepArg || '1', 10);
const gens = parseInt(gensArg || '4', 10);
const width = parseInt(widthArg || '18', 10);
const FONT = 'DejaVu Sans Mono';

function dateless(svg) {
  // The title block's date line is the one part allowed to differ.
  return svg.replace(/\d{1,2} (January|February|March|April|May|June|July|August|September|October|November|December) \d{4}/g, 'DATE');
}

(async () => {
  const factory = require(path.resolve(enginePath));
  const engine = await factory({ wasmBinary: fs.readFileSync(enginePath.replace(/\.js$/, '.wasm')) });
  engine.FS.mkdir('/data');
  for (const f of ['FAMLFILE.DT4', 'MARRFILE.DT4', 'ALPHFILE.DT4', 'MESSFILE.DT4', 'LOCATEFL.DT4'])
    engine.FS.writeFile('/data/' + f, fs.readFileSync(path.join(dataDir, f)));
  const result = () => Buffer.from(engine.HEAPU8.subarray(engine._vz_result(), engine._vz_result() + engine._vz_result_size()));
  if (engine._vz_open() !== 0) throw new Error('open: ' + result().toString());
  if (engine._vz_index() !== 0) throw new Error('index: ' + result().toString());
  const index = JSON.parse(result().toString('utf8'));
  // The advance the command's font has, as vovoz4-site records it.
  const advance = parseFloat(process.env.VOVOZ4_FONT_ADVANCE || '0.6');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vz-engine-'));
  let compared = 0, refused = 0, failures = 0, married = 0;
  index.persons.forEach((p, n) => {
    if (!p || p[5].length === 0) return;
    if (married++ % step !== 0) return;
    for (let s = 1; s <= p[5].length; ++s) {
      const args = [dataDir, String(n), '--spouse', String(s), '--generations', String(gens), '--width', String(width)];
      const cmd = spawnSync(chartCmd, args.concat(['--long']), { cwd: tmp, maxBuffer: 1 << 28 });
      const status = engine.ccall('vz_chart', 'number', ['number', 'number', 'number', 'number', 'number', 'string', 'number'],
                                  [n, s, gens, width, 0, FONT, advance]);
      if (cmd.status === 1) {
        const said = cmd.stderr.toString().trim();
        if (status !== 1 || result().toString().trim() !== said) {
          console.log(`person ${n} spouse ${s}: refused by the command (${said}), the engine says ${status}: ${result()}`);
          ++failures;
        }
        ++refused;
        continue;
      }
      if (status !== cmd.status || !result().equals(cmd.stdout)) {
        console.log(`person ${n} spouse ${s}: text chart differs (status ${status} / ${cmd.status})`);
        ++failures;
        continue;
      }
      const svgFile = path.join(tmp, 'c.svg');
      spawnSync(chartCmd, args.concat(['--svg', svgFile]), { cwd: tmp });
      engine.ccall('vz_chart', 'number', ['number', 'number', 'number', 'number', 'number', 'string', 'number'],
                   [n, s, gens, width, 2, FONT, advance]);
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
