#!/usr/bin/env bash
# The family-tree page of vovoz4-site, on the demo data set and on two large
# generated ones (32,767 persons: interlinked families, and the benchmarks'
# widest families), made here with vovoz4-dt4:
#   engine   the page's engine in node against vovoz4-chart, every married
#            person of the demo, a sample of the large sets, and names in
#            ten scripts
#   browser  the page driven in headless chromium (screenshots, the saved
#            files and the timings are left in BUILD/web-test/browser/),
#            and the search of names in ten scripts
#   firefox  the page in headless Firefox: it opens, searches, charts and
#            opens a permalink (a screenshot in BUILD/web-test/firefox/)
#
#   web_test.sh BUILD_DIR engine|browser|firefox
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
mode=$2
work=$build/web-test/$mode
mkdir -p "$work"
chart=$build/vovoz4-chart

data_set() {
  if [ ! -f "$work/$1/FAMLFILE.DT4" ]; then
    node "$here/make_family.js" "$1" 32767 >"$work/$1.txt"
    "$build/vovoz4-dt4" --force "$work/$1.txt" "$work/$1" >/dev/null
  fi
}
page() { "$build/vovoz4-site" "$1" "$2" 2>&1; }

page "$build/demo-data" "$work/demo.html"
large_sets() {
  data_set population
  data_set wide
  page "$work/population" "$work/population.html"
  page "$work/wide" "$work/wide.html"
}
# Names in ten scripts, as an import keeps them.
written() {
  rm -rf "$work/written"
  "$build/vovoz4-import" "$here/../import/multi_script.ged" "$work/written" >/dev/null
  page "$work/written" "$work/written.html"
}
# The demo data set with damaged records and a cut-off person file: the page
# must say what the command says, couple by couple.
damaged() {
  mkdir -p "$work/damaged"
  cp "$build"/demo-data/*.DT4 "$work/damaged/"
  node -e '
    const fs = require("fs");
    let seed = 11;
    const rand = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
    for (const [file, hits, cut] of [["FAMLFILE.DT4", 400, 57], ["MARRFILE.DT4", 60, 0]]) {
      const name = process.argv[1] + "/" + file, b = fs.readFileSync(name);
      for (let i = 0; i < hits; ++i) b[rand(b.length)] = rand(256);
      fs.writeFileSync(name, b.subarray(0, b.length - cut));
    }' "$work/damaged"
  page "$work/damaged" "$work/damaged.html"
}

case $mode in
  engine)
    large_sets
    damaged
    node "$here/engine_same_bytes.js" "$work/damaged.html" "$work/damaged" "$chart" 1 6 18
    node "$here/engine_same_bytes.js" "$work/demo.html" "$build/demo-data" "$chart"
    node "$here/engine_same_bytes.js" "$work/demo.html" "$build/demo-data" "$chart" 1 6 30
    node "$here/engine_same_bytes.js" "$work/demo.html" "$build/demo-data" "$chart" 1 5 60
    node "$here/engine_same_bytes.js" "$work/population.html" "$work/population" "$chart" 97
    "$build/vovoz4-site" "$work/population" "$work/population-hide.html" --living hide
    node "$here/engine_same_bytes.js" "$work/population-hide.html" "$work/population" "$chart" 501
    node "$here/engine_same_bytes.js" "$work/population.html" "$work/population" "$chart" 331 6 24
    node "$here/engine_same_bytes.js" "$work/wide.html" "$work/wide" "$chart" 13,14 6 18
    node "$here/engine_same_bytes.js" "$work/wide.html" "$work/wide" "$chart" 13,14 5 40
    # Names as written (the page has no choice of names mode: the default),
    # at the narrowest box width (names cut), a wide one, and with the
    # living persons hidden.
    written
    node "$here/engine_same_bytes.js" "$work/written.html" "$work/written" "$chart"
    node "$here/engine_same_bytes.js" "$work/written.html" "$work/written" "$chart" 1 6 8
    node "$here/engine_same_bytes.js" "$work/written.html" "$work/written" "$chart" 1 5 30
    "$build/vovoz4-site" "$work/written" "$work/written-hide.html" --living hide
    node "$here/engine_same_bytes.js" "$work/written-hide.html" "$work/written" "$chart" 1 6 18
    ;;
  browser)
    large_sets
    node "$here/page_test.js" "$work/demo.html" "$build/demo-data" "$chart" "$work/demo-page" 40 "nystrom:Nyström" \
      "#p=40&m=1&g=5&w=60"
    node "$here/page_test.js" "$work/population.html" "$work/population" "$chart" "$work/population-page" auto \
      "EMILE:Émile"
    node "$here/page_test.js" "$work/wide.html" "$work/wide" "$chart" "$work/wide-page" 13 "person13:PERSON13" \
      "#p=13&m=1&g=6&w=18"
    written
    node "$here/written_names_page.js" "$work/written.html" "$work/written-page"
    ;;
  firefox)
    written
    NODE_PATH=/usr/share/nodejs node "$here/firefox_page.js" "$work/demo.html" "$work/demo-page" 40 "thomas whitfield"
    NODE_PATH=/usr/share/nodejs node "$here/firefox_page.js" "$work/written.html" "$work/written-page" 1 "Смирнов"
    ;;
  *)
    echo "usage: web_test.sh BUILD_DIR engine|browser|firefox" >&2
    exit 2
    ;;
esac
