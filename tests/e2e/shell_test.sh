# The program shell on a real terminal: first run from an empty folder, the
# title prompt, the main menu with its counts, F9, the option screens, the
# Epson download to LPT1, a chart request through the name search, and S
# leaving the menu on the screen. The genealogy files must come out of the
# whole run byte for byte as they went in.
#
# Usage: bash shell_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
. "$(dirname "$0")/harness.sh"

PROG=${1:?usage: shell_test.sh PATH_TO_vovoz4 BUILD_DIR}
BUILD_DIR=${2:?usage: shell_test.sh PATH_TO_vovoz4 BUILD_DIR}
PROG="$(cd "$(dirname "$PROG")" && pwd)/$(basename "$PROG")"
DT4="$(cd "$BUILD_DIR" && pwd)/vovoz4-dt4"
DEMO="$(cd "$(dirname "$0")/../.." && pwd)/demo/family.txt"
[ -x "$PROG" ] || { echo "FAIL: $PROG is not built" >&2; exit 1; }
[ -x "$DT4" ] || { echo "FAIL: $DT4 is not built" >&2; exit 1; }

expect_row() {  # ROW TEXT: row ROW starts with TEXT
  case "$(e2e_row "$1")" in
    "$2"*) ;;
    *) e2e_fail "row $1 should start with \"$2\"" ;;
  esac
}
data_sums() { (cd "$E2E_DIR/data" && sha256sum FAMLFILE.DT4 MARRFILE.DT4 ALPHFILE.DT4 MESSFILE.DT4 LOCATEFL.DT4); }
menu_choice() {  # waits until the menu is up again
  e2e_wait_for "(Press F9 to change output)"
  e2e_wait_for "S - Stop"
}

# --- first run in an empty folder -------------------------------------------
e2e_start env VOVOZ4_LPT1=lpt1.out VOVOZ4_LPT2=lpt2.out "$PROG"
"$DT4" "$DEMO" "$E2E_DIR/data" >/dev/null || e2e_fail "demo data not built"
before=$(data_sums)

e2e_wait_for "If you have only 1 disk drive, insert data disk now, then push enter to start"
expect_row 11 "                             │  Box Tree Chart  │"
expect_row 13 "                               4 Family version"
e2e_keys Enter
e2e_wait_for "If you have a color monitor, type C then enter"
e2e_type C
e2e_keys Enter
e2e_wait_for "Data Path is:"
e2e_type data
e2e_keys Enter

# --- the menu -------------------------------------------------------------
menu_choice
[ "$(stat -c %s "$E2E_DIR/FOPTIONS.DT4")" = 1122 ] || e2e_fail "FOPTIONS.DT4 is not 1122 bytes"
persons=$(( $(stat -c %s "$E2E_DIR/data/FAMLFILE.DT4") / 230 ))
expect_row 21 "   $persons names in file"
expect_row 12 "                           B - Box tree printout"
expect_row 2 "            VOVOZ4 version 1.3  December 1, 1990  Four family version"
case "$(e2e_row 23)" in *PRINTER*) ;; *) e2e_fail "destination should be PRINTER" ;; esac

# F9 and PgDn cycle P -> D -> A -> B -> P.
for want in "SCREEN" "DISK as pages" "DISK as long lines" "PRINTER"; do
  e2e_keys F9
  e2e_wait_for "$want"
done
e2e_keys NPage
e2e_wait_for "SCREEN"
for k in F9 F9 F9; do e2e_keys "$k"; done
e2e_wait_for "PRINTER"

# A wrong key only rings the bell.
e2e_type x
sleep 0.2
expect_row 15 "                           S - Stop"

# --- O: both option screens, then everything is loaded anew -----------------
e2e_type o
e2e_wait_for "Options - Screen 1"
e2e_keys F1
e2e_wait_for "Printer Options - Screen 2"
e2e_keys F1
menu_choice
expect_row 21 "   $persons names in file"

# --- E: the Epson download to LPT1 ----------------------------------------
e2e_type E
e2e_wait_for "Do you want to program the Epson printer now?  Y or N"
e2e_type Y
e2e_keys Enter
e2e_wait_for "OK"
menu_choice
[ "$(stat -c %s "$E2E_DIR/lpt1.out" 2>/dev/null)" = 2471 ] || e2e_fail "LPT1 did not receive 2471 bytes"
[ ! -e "$E2E_DIR/lpt2.out" ] || e2e_fail "LPT2 received bytes"

# --- B: a chart on the screen through the name search ----------------------
e2e_keys F9
e2e_wait_for "SCREEN"
e2e_type B
e2e_wait_for "DISPLAY Four Family Box Tree chart for:"
# A name nobody has: "No match found", then the request starts again.
e2e_type "Nobody Nowhere"
e2e_keys Enter
e2e_wait_for "No match found"
e2e_wait_for "Type the name of a married person"
e2e_type "Eleanor Ashby"
e2e_keys Enter
e2e_wait_for "Push F1 if this is the correct person"
case "$(e2e_row 22)" in *"Eleanor Mary Ashby"*) ;; *) e2e_fail "the candidate should be Eleanor Mary Ashby" ;; esac
e2e_keys F1
e2e_wait_for "Width of each box to be how many characters?" 20
e2e_keys Enter
e2e_wait_for "With that box width, the maximum number of boxes horizontally is  200"
e2e_wait_for "Show descendant's names as UPPERCASE"
e2e_keys Enter
e2e_wait_for "which spouse produced which kids?"
e2e_keys Enter
e2e_wait_for "Show code numbers?"
e2e_keys Enter
e2e_wait_for "4 generations will end with the children of Eleanor Mary Ashby"
e2e_wait_for "Print how many generations? (3-6)"
e2e_keys Enter
# The chart is shown in the viewer; Esc ends it and the menu returns.
e2e_wait_for "ESC to quit" 30
e2e_wait_for "T. WHITFIELD"
e2e_keys Escape
menu_choice
case "$(e2e_row 23)" in *SCREEN*) ;; *) e2e_fail "destination should still be SCREEN" ;; esac

# --- S: the menu stays, cursor at row 24 column 1, terminal restored --------
e2e_type S
e2e_wait_exit 10 >/dev/null
[ "$(cat "$E2E_DIR/.status")" = 0 ] || e2e_fail "exit status $(cat "$E2E_DIR/.status")"
expect_row 15 "                           S - Stop"
expect_row 21 "   $persons names in file"
[ "$(e2e_cursor)" = "0,23" ] || e2e_fail "cursor at $(e2e_cursor), not column 1 row 24"
cmp -s "$E2E_DIR/.stty-before" "$E2E_DIR/.stty-after" || e2e_fail "terminal modes not restored"
[ "$(data_sums)" = "$before" ] || e2e_fail "the genealogy files changed"

echo "shell_test: all checks passed"
