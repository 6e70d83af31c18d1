# The real terminal backend inside tmux: UTF-8 glyphs, colours, key
# decoding, cursor shapes, the bell, resizing, and the terminal left in its
# normal modes with the last screen showing after the program ends.
#
# Usage: bash terminal_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
. "$(dirname "$0")/harness.sh"

BUILD_DIR=${2:?usage: terminal_test.sh PATH_TO_vovoz4 BUILD_DIR}
PROG="$(cd "$BUILD_DIR" && pwd)/vovoz4-termcheck"
[ -x "$PROG" ] || { echo "FAIL: $PROG is not built" >&2; exit 1; }
ESC=$'\e'

expect_row() {  # ROW TEXT: row ROW starts with TEXT
  case "$(e2e_row "$1")" in
    "$2"*) ;;
    *) e2e_fail "row $1 should start with \"$2\"" ;;
  esac
}
# Row 12 names KEY; blanks at the end of the line do not count (cells
# cleared and not written again show none).
key_shown() { [ "$(e2e_row 12 | sed 's/ *$//')" = "Last key: $1" ]; }

# --- colour screen, glyphs, keys -------------------------------------------
e2e_start "$PROG"
e2e_wait_for "Last key: (none)"

expect_row 1 " VOVOZ4 terminal check"
expect_row 3 "  ┌────┬────┐  ╔════╦════╗"
expect_row 4 "  │ ab │ cd │  ║ ef ║ gh ║"
expect_row 5 "  └────┴────┘  ╚════╩════╝"
expect_row 6 "  Shades ░▒▓█  Glyphs ☺♥♫►▲⌂ é£ß∙"
expect_row 25 " Row 25: keys are named on row 12"

# PC colour order onto ANSI: DOS 1 blue = 34, DOS 4 red = 31, DOS 9 = 94;
# backgrounds 40-47; blink as SGR 5.
sgr=$(e2e_screen_sgr)
for code in "${ESC}[34m${ESC}[40mC1" "${ESC}[31mC4" "${ESC}[33mC6" "${ESC}[94mC9" "${ESC}[97mC5" \
            "${ESC}[44m B1 " "${ESC}[41m B4 " "${ESC}[5m"; do
  grep -qF -- "$code" <<<"$sgr" || e2e_fail "colour code $(printf '%q' "$code") missing"
done

# Overwrite cursor shape (underline) at start.
e2e_wait_output "${ESC}[3 q"

# tmux key name, then the name the program shows. Consecutive names differ,
# so each wait sees the new key.
keys=(
  F1 "F1"  F5 "F5"  F6 "F6"  F10 "F10"  C-F1 "Ctrl-F1"  M-F2 "Alt-F2"  M-F10 "Alt-F10"
  M-= "Alt-="  M-b "Alt-B"  M-Q "Alt-Q"  BTab "Shift-Tab"  Up "Up"  Down "Down"
  Left "Left"  Right "Right"  Home "Home"  End "End"  NPage "PgDn"  IC "Ins"  DC "Del"
  Enter "Enter"  Tab "Tab"  BSpace "BSpace"  C-a "Ctrl-A"  C-b "Ctrl-B"  C-c "Ctrl-C"
  C-s "Ctrl-S"  C-z "Ctrl-Z"  x "x"
)
i=0
while [ $i -lt ${#keys[@]} ]; do
  e2e_keys "${keys[$i]}"
  e2e_wait_until 5 key_shown "${keys[$((i + 1))]}"
  i=$((i + 2))
done

# A lone Esc acts on its own and is not taken as Alt with the next key.
e2e_keys Escape
e2e_wait_until 5 key_shown "Esc"
e2e_keys y
e2e_wait_until 5 key_shown "y"

# Byte forms of other terminal families: Linux console F1 and F5, xterm
# SS3 Home, xterm CSI F End, Linux Shift-Tab (ESC Tab).
for pair in "1b 5b 5b 41:F1" "1b 4f 48:Home" "1b 5b 5b 45:F5" "1b 5b 46:End" "1b 09:Shift-Tab"; do
  e2e_tmux send-keys -t "$E2E_SESSION" -H ${pair%%:*}
  e2e_wait_until 5 key_shown "${pair##*:}"
done

# Typed UTF-8 text arrives as code page 437 (é is 130, shown as é again).
e2e_type "é"
e2e_wait_until 5 key_shown "é"

# Insert cursor shape (block), the bell.
e2e_keys i
e2e_wait_output "${ESC}[1 q"
e2e_keys b
e2e_wait_output $'\a'

# Too small a terminal: a request to enlarge it; keys wait; the screen comes
# back whole.
e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
e2e_wait_for "at least 80 x 25"
e2e_keys z
e2e_tmux resize-window -t "$E2E_SESSION" -x 100 -y 30
e2e_wait_until 5 key_shown "z"
expect_row 3 "  ┌────┬────┐  ╔════╦════╗"
expect_row 25 " Row 25: keys are named on row 12"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_until 10 key_shown z

# Quitting leaves the screen, the cursor at row 24 column 1, the terminal
# modes as they were, the cursor shape and colours reset, no alternate screen.
e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
expect_row 3 "  ┌────┬────┐  ╔════╦════╗"
key_shown z || e2e_fail "row 12 should name z"
[ "$(e2e_cursor)" = "0,23" ] || e2e_fail "cursor at $(e2e_cursor), not 0,23"
cmp -s "$E2E_DIR/.stty-before" "$E2E_DIR/.stty-after" || e2e_fail "terminal modes not restored"
e2e_wait_output "${ESC}[0 q"
tail_out=$(tail -c 40 "$E2E_DIR/.output")
grep -qF -- "${ESC}[0m" <<<"$tail_out" || e2e_fail "colours not reset at exit"
grep -qF -- "${ESC}[?25h" <<<"$tail_out" || e2e_fail "cursor not shown at exit"
grep -qF -- "${ESC}[?1049h" "$E2E_DIR/.output" && e2e_fail "alternate screen used"
e2e_stop

# --- SIGTERM restores the terminal -----------------------------------------
e2e_start "$PROG"
e2e_wait_for "Last key: (none)"
kill -TERM "$(e2e_pid)"
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "exit status after SIGTERM: $status"
cmp -s "$E2E_DIR/.stty-before" "$E2E_DIR/.stty-after" || e2e_fail "terminal modes not restored after SIGTERM"
expect_row 3 "  ┌────┬────┐  ╔════╦════╗"
e2e_stop

# --- NO_COLOR: no colours, reverse and bold kept; a C locale still gets
# UTF-8 glyphs -------------------------------------------------------------
e2e_start env NO_COLOR=1 LANG=C LC_ALL=C "$PROG"
e2e_wait_for "Last key: (none)"
expect_row 3 "  ┌────┬────┐  ╔════╦════╗"
sgr=$(e2e_screen_sgr)
grep -qE -- "${ESC}\[(3[0-7]|4[0-7]|9[0-7])m" <<<"$sgr" && e2e_fail "colours shown with NO_COLOR"
grep -qF -- "${ESC}[7mREVERSE" <<<"$sgr" || e2e_fail "reverse missing with NO_COLOR"
grep -qF -- "${ESC}[1m" <<<"$sgr" || e2e_fail "bold missing with NO_COLOR"
e2e_keys q
e2e_wait_exit >/dev/null
e2e_stop

echo "PASS terminal_test"
