#!/usr/bin/env bash
# One chart of the demo family to each destination: the screen viewer (D),
# a report file as pages with regular print N (A), a report file as long
# lines (B), and the printer (P) mapped to a file. The written files must
# equal the golden files in tests/e2e/golden/ (GENERATE=1 rewrites them).
#
# usage: output_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$2
golden="$here/golden"

e2e_demo_folder "$build"
data=$E2E_DATA
sums_before=$(cd "$data" && md5sum *.DT4)

export VOVOZ4_LPT1="$data/printer.prn"
e2e_start "$prog"

# First run: colour, then the data folder.
e2e_first_run "$data"


# A disk destination asks for the file name first.
file_name() {
  e2e_wait_for "Output will go to file:"
  e2e_keys Escape
  e2e_type "$1"
  e2e_keys Enter
}

# D: the viewer, scrolled down and back up, then Esc to the menu.
e2e_keys F9
e2e_wait_for "SCREEN"
e2e_keys b
e2e_request_chart "Thomas Whitfield"
e2e_wait_for "Use ARROW keys to move." 20
e2e_keys Down
e2e_wait_for "WHITFIELD"
e2e_keys Up Right Left Home
e2e_keys Escape
e2e_wait_for "names in file"

# A: pages, graphic lines kept, regular print, normal size.
e2e_keys F9
e2e_wait_for "DISK as pages"
e2e_keys b
file_name "CHARTA.TXT"
e2e_request_chart "Thomas Whitfield"
e2e_wait_for "Output with IBM graphic lines?" 20
e2e_keys Enter
e2e_wait_for "(R)egular print"
e2e_keys R Enter
e2e_wait_for "Choose a letter"
e2e_keys N Enter
e2e_wait_for "names in file" 20

# B: long lines.
e2e_keys F9
e2e_wait_for "DISK as long lines"
e2e_keys b
file_name "CHARTB.TXT"
e2e_request_chart "Thomas Whitfield"
e2e_wait_for "Output with IBM graphic lines?" 20
e2e_keys Enter
e2e_wait_for "names in file" 20

# P: the printer mapped to a file, regular print with substitute lines.
e2e_keys F9
e2e_wait_for "PRINTER"
e2e_keys b
e2e_regular_print "Thomas Whitfield"
e2e_wait_for "names in file" 20

e2e_keys s
e2e_wait_exit

cp "$E2E_DIR/CHARTA.TXT" "$data/CHARTA.TXT" 2>/dev/null || e2e_fail "CHARTA.TXT was not written"
cp "$E2E_DIR/CHARTB.TXT" "$data/CHARTB.TXT" 2>/dev/null || e2e_fail "CHARTB.TXT was not written"
[ -f "$data/printer.prn" ] || e2e_fail "nothing reached the printer"

status=0
for f in CHARTA.TXT CHARTB.TXT printer.prn; do
  if [ "${GENERATE:-0}" = 1 ]; then
    mkdir -p "$golden"
    cp "$data/$f" "$golden/demo-$f"
  elif ! cmp -s "$data/$f" "$golden/demo-$f"; then
    echo "output_test: $f differs from tests/e2e/golden/demo-$f" >&2
    cmp "$data/$f" "$golden/demo-$f" >&2
    status=1
  fi
done

sums_after=$(cd "$data" && md5sum *.DT4)
[ "$sums_before" = "$sums_after" ] || e2e_fail "the data files changed"
exit $status
