# vovoz4-chart against the interactive program: the demo chart of Thomas
# Whitfield written by the real program on a terminal to a disk file as long
# lines, with every question answered as offered, must be byte for byte what
# `vovoz4-chart DIR 40 --long` writes, whether the command reads the
# program's FOPTIONS.DT4 or runs with the first-run values.
#
# Usage: bash chart_cli_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
. "$(dirname "$0")/harness.sh"

PROG=${1:?usage: chart_cli_test.sh PATH_TO_vovoz4 BUILD_DIR}
BUILD_DIR=${2:?usage: chart_cli_test.sh PATH_TO_vovoz4 BUILD_DIR}
PROG="$(cd "$(dirname "$PROG")" && pwd)/$(basename "$PROG")"
DT4="$(cd "$BUILD_DIR" && pwd)/vovoz4-dt4"
CHART="$(cd "$BUILD_DIR" && pwd)/vovoz4-chart"
DEMO="$(cd "$(dirname "$0")/../.." && pwd)/demo/family.txt"
for f in "$PROG" "$DT4" "$CHART"; do
  [ -x "$f" ] || { echo "FAIL: $f is not built" >&2; exit 1; }
done

OTHER=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-chart-e2e.XXXXXX")
cleanup() { rm -rf "$OTHER"; e2e_stop; }
trap cleanup EXIT

# --- first run with the demo data in the program's own folder --------------
e2e_start "$PROG"
"$DT4" "$DEMO" "$E2E_DIR" >/dev/null || e2e_fail "demo data not built"
e2e_wait_for "insert data disk now, then push enter to start"
e2e_keys Enter
e2e_wait_for "If you have a color monitor, type C then enter"
e2e_type C
e2e_keys Enter
e2e_wait_for "Data Path is:"
e2e_keys Enter  # the current folder

# --- destination B: P -> D -> A -> B ---------------------------------------
e2e_wait_for "S - Stop"
for want in "SCREEN" "DISK as pages" "DISK as long lines"; do
  e2e_keys F9
  e2e_wait_for "$want"
done

# --- the chart -------------------------------------------------------------
e2e_type B
e2e_wait_for "Output will go to file:"
e2e_type "WHITFLD.TXT"  # 11 characters over the 11 of the date name
e2e_keys Enter
e2e_wait_for "PRINT Four Family Box Tree chart for:"
e2e_type "Thomas Whitfield"
e2e_keys Enter
e2e_wait_for "Push F1 if this is the correct person"
case "$(e2e_screen | sed -n 22p)" in
  *"Thomas Edward Whitfield"*) ;;
  *) e2e_fail "the first candidate should be Thomas Edward Whitfield" ;;
esac
e2e_keys F1
e2e_wait_for "Width of each box to be how many characters?" 20
e2e_keys Enter
e2e_wait_for "Show descendant's names as UPPERCASE"
e2e_keys Enter
e2e_wait_for "which spouse produced which kids?"
e2e_keys Enter
e2e_wait_for "Show code numbers?"
e2e_keys Enter
e2e_wait_for "Print how many generations? (3-6)"
e2e_keys Enter
e2e_wait_for "Output with IBM graphic lines?" 30
e2e_keys Enter
e2e_wait_for "S - Stop" 30
e2e_type S
e2e_wait_exit 10 >/dev/null
[ "$(cat "$E2E_DIR/.status")" = 0 ] || e2e_fail "exit status $(cat "$E2E_DIR/.status")"

REPORT="$E2E_DIR/WHITFLD.TXT"
[ -s "$REPORT" ] || e2e_fail "the report file is missing or empty"

# --- the command, with the program's options and with none -------------------
(cd "$E2E_DIR" && "$CHART" "$E2E_DIR" 40 --long -o "$OTHER/with-options.txt") ||
  e2e_fail "vovoz4-chart failed in the program's folder"
cmp "$REPORT" "$OTHER/with-options.txt" || e2e_fail "the command's chart differs (program's options)"

(cd "$OTHER" && "$CHART" "$E2E_DIR" "Thomas Whitfield" --long > "$OTHER/stdout.txt") ||
  e2e_fail "vovoz4-chart failed without options file"
cmp "$REPORT" "$OTHER/stdout.txt" || e2e_fail "the command's chart differs (first-run values)"
[ ! -e "$OTHER/FOPTIONS.DT4" ] || e2e_fail "the command wrote an options file"

# Refusals and bad options.
(cd "$OTHER" && "$CHART" "$E2E_DIR" 0 2> "$OTHER/err.txt"); rc=$?
[ "$rc" = 1 ] || e2e_fail "an invalid number should exit with 1, not $rc"
grep -qx "INVALID NUMBER" "$OTHER/err.txt" || e2e_fail "no INVALID NUMBER message"
(cd "$OTHER" && "$CHART" "$E2E_DIR" 40 --bogus 2> "$OTHER/err.txt"); rc=$?
[ "$rc" = 2 ] || e2e_fail "a bad option should exit with 2, not $rc"
grep -q "^usage: vovoz4-chart DIR PERSON" "$OTHER/err.txt" || e2e_fail "no usage line"

echo "chart_cli_test: all checks passed"
