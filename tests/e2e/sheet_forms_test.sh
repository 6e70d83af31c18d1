#!/usr/bin/env bash
# A report file named CHART.PDF or CHART.HTML (any letter case) at "Output
# will go to file:" gets the whole chart in that form, as vovoz4-chart
# writes it: no graphic-lines or print-mode question, and a screen saying
# what was written and where. A data file behind such a name is refused and
# the name is asked again; an existing file is replaced by the complete new
# one. The PDF is read with pdftotext, the web page with a headless chromium.
#
# usage: sheet_forms_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$2
for tool in pdftotext pdfinfo chromium; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
# The date drawn in the title block, the same for both commands.
export SOURCE_DATE_EPOCH=1700000000

e2e_demo_folder "$build"
data=$E2E_DATA
sums_before=$(cd "$data" && md5sum *.DT4)

e2e_start "$prog"
ln -s "$data/FAMLFILE.DT4" "$E2E_DIR/LINK.PDF"
printf 'an older chart\n' > "$E2E_DIR/Chart.PDF"
e2e_first_run "$data"

report_name() {
  e2e_wait_for "Output will go to file:"
  e2e_keys Escape
  e2e_type "$1"
  e2e_keys Enter
}

# DISK as pages: the link to a data file is refused, then Chart.PDF.
e2e_keys F9 F9
e2e_wait_for "DISK as pages"
e2e_keys b
report_name "LINK.PDF"
e2e_wait_for "The file LINK.PDF cannot be used: it is the data file FAMLFILE.DT4"
e2e_wait_for "Type another file name."
report_name "Chart.PDF"
e2e_request_chart "Thomas Whitfield"
e2e_wait_for "Wall chart written to Chart.PDF, 1 page, " 60
folder=$(cd "$E2E_DIR" && pwd -P)
e2e_wait_for "in the folder $folder"
e2e_keys Enter
e2e_wait_for "names in file"

# DISK as long lines: the web page.
e2e_keys F9
e2e_wait_for "DISK as long lines"
e2e_keys b
report_name "chart.html"
e2e_request_chart "Thomas Whitfield"
e2e_wait_for "Wall chart written to chart.html, a web page to pan, zoom and search" 60
e2e_keys Enter
e2e_wait_for "names in file"
e2e_keys s
e2e_wait_exit >/dev/null

for q in "Output with IBM graphic lines?" "(R)egular print"; do
  ! grep -qF "$q" "$E2E_DIR/.output" || e2e_fail "the question \"$q\" was asked for a sheet form"
done
leftover=$(cd "$E2E_DIR" && ls -A | grep -v -x -e .output -e .status -e .stty-before -e .stty-after \
  -e ALTKEYS.DT4 -e FOPTIONS.DT4 -e LINK.PDF -e Chart.PDF -e chart.html)
[ -z "$leftover" ] || e2e_fail "files left behind: $leftover"

# The PDF: one page holding the chart, the same text as vovoz4-chart's.
ref=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-ref.XXXXXX")
E2E_FOLDERS+=("$ref")
"$build/vovoz4-chart" "$data" 40 --pdf "$ref/chart.pdf" --html "$ref/chart.html" || e2e_fail "vovoz4-chart failed"
[ "$(head -c 5 "$E2E_DIR/Chart.PDF")" = "%PDF-" ] || e2e_fail "Chart.PDF is not a PDF"
pdfinfo "$E2E_DIR/Chart.PDF" | grep -q '^Pages: *1$' || e2e_fail "Chart.PDF is not one page"
pdftotext -layout "$E2E_DIR/Chart.PDF" "$ref/program.txt" || e2e_fail "pdftotext cannot read Chart.PDF"
pdftotext -layout "$ref/chart.pdf" "$ref/command.txt"
grep -q "Four Family Box Tree chart of Thomas Edward Whitfield and Eleanor Mary Ashby" "$ref/program.txt" ||
  e2e_fail "the PDF has no title"
cmp -s "$ref/program.txt" "$ref/command.txt" || e2e_fail "the PDF's text differs from vovoz4-chart --pdf"

# The web page: the bytes of vovoz4-chart --html, and a browser shows the boxes.
cmp -s "$E2E_DIR/chart.html" "$ref/chart.html" || e2e_fail "chart.html differs from vovoz4-chart --html"
sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
dom=$(timeout 120 chromium --headless --disable-gpu "${sandbox[@]}" --disable-background-networking \
  --disable-component-update --disable-sync --no-first-run --user-data-dir="$ref/profile" \
  --dump-dom "file://$E2E_DIR/chart.html" 2>/dev/null)
for name in "WHITFIELD" "INGRID ÅBERG" "Eleanor Mary Ashby"; do
  grep -qF "$name" <<<"$dom" || e2e_fail "the web page as the browser reads it has no \"$name\""
done

sums_after=$(cd "$data" && md5sum *.DT4)
[ "$sums_before" = "$sums_after" ] || e2e_fail "the data files changed"
echo "sheet_forms_test: ok"
