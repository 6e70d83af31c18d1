#!/usr/bin/env bash
# The multi-script fixture's chart as SVG and as the chart page, at the
# narrowest and a wide box width, in both name modes, opened in a headless
# chromium: no name is drawn with a missing-glyph box, and every name as
# written is drawn in the faces its SVG names (written_glyphs.js).
#
#   written_glyphs_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
for tool in chromium node fc-list; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vovoz4-import" "$here/../import/multi_script.ged" "$work/data" >/dev/null
files=()
for width in 18 30; do
  for mode in both written; do
    "$build/vovoz4-chart" "$work/data" 1 --width $width --names $mode --svg "$work/w$width-$mode.svg" \
      --html "$work/w$width-$mode.html"
    files+=("$work/w$width-$mode.svg" "$work/w$width-$mode.html")
  done
done
node "$here/written_glyphs.js" "${files[@]}"
