#!/usr/bin/env bash
# The screen viewer in a terminal larger than 80 x 25: at 120 x 40 the
# window of the demo chart fills the terminal (image columns past 80, rows
# past 25, the status line on row 40); PgDn and Ctrl-Right move it by one
# window; when the terminal shrinks to 80 x 25 the viewer is the 80 x 25
# one again, and grows back with the terminal; Esc leaves the menu at the
# top left with the rest of the terminal blank.
#
# usage: viewer_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$2
e2e_demo_folder "$build"
data=$E2E_DATA

E2E_COLS=120 E2E_ROWS=40 e2e_start "$prog"
e2e_first_run "$data"

# Screen row N (1-based), columns FROM-TO.
cols() { e2e_row "$1" | cut -c"$2"-"$3" | sed 's/ *$//'; }
status_on() { e2e_row "$1" | grep -q "Use ARROW keys to move."; }
# Something is drawn past column 80, and on the rows past 25.
wide_and_tall() {
  e2e_screen | cut -c81-120 | grep -q '[A-Za-z]' &&
    e2e_screen | sed -n 26,38p | grep -q '[A-Za-z]'
}

e2e_keys F9
e2e_wait_for "SCREEN"
e2e_keys b
e2e_request_chart "Thomas Whitfield"
e2e_wait_until 20 status_on 40
e2e_wait_until 5 wide_and_tall
[ -z "$(e2e_row 39 | tr -d ' ')" ] || e2e_fail "row 39 is not blank"

# PgDn moves down by the window's generations; PgUp comes back. Screens
# are compared without the blanks that end their lines: a cell cleared and
# not written again has none to show.
trimmed() { e2e_screen | sed 's/ *$//'; }
before=$(trimmed)
e2e_keys PgDn
changed() { [ "$(trimmed)" != "$before" ]; }
e2e_wait_until 5 changed
e2e_keys PgUp
same() { [ "$(trimmed)" = "$before" ]; }
e2e_wait_until 5 same
# Ctrl-Right moves by the boxes of one window (6 boxes of 18 columns):
# what was at column 109 is now at column 1.
want=$(cols 12 109 120)
e2e_keys C-Right
moved() { [ "$(cols 12 1 12)" = "$want" ]; }
e2e_wait_until 5 moved
e2e_keys C-Left
e2e_wait_until 5 same

# The terminal shrinks to 80 x 25: the 80 x 25 viewer with its status line
# on row 25; then it grows back.
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_until 5 status_on 25
e2e_tmux resize-window -t "$E2E_SESSION" -x 120 -y 40
e2e_wait_until 5 status_on 40
e2e_wait_until 5 wide_and_tall

# Esc: the menu at the top left, nothing past column 80 or row 25.
e2e_keys Escape
e2e_wait_for "names in file"
clean() { [ -z "$(e2e_screen | cut -c81-120 | tr -d ' \n')" ] && [ -z "$(e2e_screen | sed -n 26,40p | tr -d ' \n')" ]; }
e2e_wait_until 5 clean
e2e_keys s
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the program ended with status $status"
echo "PASS: viewer"
