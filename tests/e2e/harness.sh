# End-to-end test harness: runs a terminal program inside tmux at exactly
# 80 x 25 (or E2E_COLS x E2E_ROWS when set) and lets a test script type keys
# and read the screen.
#
# Source it from a test script:   . "$(dirname "$0")/harness.sh"
#
# Every test run gets its own tmux server on a private socket
# (tmux -L vovoz4-<pid> -f /dev/null), one session, "status off" and
# "window-size manual", and a fresh temporary folder ($E2E_DIR) that the
# program starts in with LANG=C.UTF-8. The harness stops its own session and
# its own server when the script exits.
#
#   e2e_start CMD [ARG...]    start CMD in $E2E_DIR; the pane stays after the
#                             program ends, so its last screen can be read.
#                             The terminal modes are saved before and after
#                             the program ($E2E_DIR/.stty-before, .stty-after)
#                             and its exit status goes to $E2E_DIR/.status.
#                             Everything the program writes to the terminal
#                             is copied to $E2E_DIR/.output (pipe-pane -O).
#   e2e_keys KEY...           tmux send-keys, one key name or text per
#                             argument (F1, M-b, BTab, Home, Enter, q ...).
#                             A lone Escape is sent by itself and followed by
#                             a 0.15 s pause, so that the next key is not read
#                             as Alt+key (input pacing, not a wait for output).
#   e2e_type TEXT             types TEXT literally (send-keys -l).
#   e2e_wait_for TEXT [SECS]  polls the screen every 50 ms until the fixed
#                             string TEXT appears; after SECS (default 10)
#                             prints the screen and fails.
#   e2e_wait_gone TEXT [SECS] the same, until TEXT is no longer on screen.
#   e2e_wait_until SECS CMD...   polls every 50 ms until CMD succeeds; after
#                             SECS prints the screen and fails.
#   e2e_wait_output TEXT [SECS]  the same for the bytes the program wrote
#                             ($E2E_DIR/.output), e.g. escape sequences.
#   e2e_pid                   the process id of the running program.
#   e2e_wait_exit [SECS]      polls until the program has ended; prints its
#                             exit status.
#   e2e_screen                the screen as text, trailing blanks kept
#                             (capture-pane -p -N).
#   e2e_row N                 screen row N (1-based) as text.
#   e2e_screen_sgr            the screen with SGR colour codes (-e).
#   e2e_cursor                the cursor as "x,y", 0-based (column 1, row 24
#                             is "0,23").
#   e2e_tmux ARGS...          any other tmux command on the private server.
#   e2e_fail MESSAGE          prints MESSAGE and the screen, exits 1.
#   e2e_demo_data BUILD DIR   writes the demo family's data set into DIR with
#                             BUILD/vovoz4-dt4; fails the test when it cannot.
#   e2e_demo_folder BUILD     the same into a new temporary folder, named in
#                             $E2E_DATA; it outlasts e2e_stop and e2e_start
#                             and is removed when the script exits.
#   e2e_answer_first_run PATH answers the first-run questions of the program
#                             (colour, the data path typed as PATH).
#   e2e_first_run PATH        the same, then waits for the main menu.
#   e2e_request_chart NAME    at the chart request: types the married person
#                             NAME, confirms with F1 and takes every offered
#                             answer up to the number of generations.
#   e2e_regular_print NAME    with the printer as destination: requests the
#                             chart of NAME as above, then chooses regular
#                             print, no graphic lines and normal size (N).
#   e2e_stop                  kills the session and the private server.

E2E_SOCKET="vovoz4-$$"
E2E_SESSION="t"
E2E_DIR=""
E2E_STARTED=0
E2E_DATA=""
E2E_FOLDERS=()

e2e_tmux() {
  env -u TMUX tmux -L "$E2E_SOCKET" -f /dev/null "$@"
}

e2e_stop() {
  if [ "$E2E_STARTED" = 1 ]; then
    e2e_tmux kill-session -t "$E2E_SESSION" 2>/dev/null
    e2e_tmux kill-server 2>/dev/null
    E2E_STARTED=0
  fi
  if [ -n "$E2E_DIR" ] && [ -d "$E2E_DIR" ]; then
    rm -rf "$E2E_DIR"
  fi
  E2E_DIR=""
}
# At exit: the session, then the folders of e2e_demo_folder.
e2e__exit() {
  e2e_stop
  if [ ${#E2E_FOLDERS[@]} -gt 0 ]; then
    rm -rf "${E2E_FOLDERS[@]}"
  fi
}
trap e2e__exit EXIT

e2e_start() {
  command -v tmux >/dev/null || { echo "e2e: tmux is not installed" >&2; exit 1; }
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-e2e.XXXXXX")
  # A relative program path is taken from where the test was started.
  local prog=$1
  shift
  case "$prog" in
    /*) ;;
    */*) prog="$PWD/$prog" ;;
  esac
  local cmd
  cmd=$(printf '%q ' "$prog" "$@")
  local wrapper="cd $(printf '%q' "$E2E_DIR") && stty -g > .stty-before; $cmd; echo \$? > .status; stty -g > .stty-after; exec sleep 3600"
  e2e_tmux new-session -d -s "$E2E_SESSION" -x "${E2E_COLS:-80}" -y "${E2E_ROWS:-25}" -e LANG=C.UTF-8 -e LC_ALL= "$wrapper" \; \
    set -t "$E2E_SESSION" status off \; \
    set -w -t "$E2E_SESSION" window-size manual \; \
    pipe-pane -O -t "$E2E_SESSION" "cat > $(printf '%q' "$E2E_DIR/.output")" || { echo "e2e: tmux did not start" >&2; exit 1; }
  E2E_STARTED=1
}

e2e_keys() {
  local batch=()
  local k
  for k in "$@"; do
    if [ "$k" = Escape ]; then
      if [ ${#batch[@]} -gt 0 ]; then
        e2e_tmux send-keys -t "$E2E_SESSION" "${batch[@]}"
        batch=()
      fi
      e2e_tmux send-keys -t "$E2E_SESSION" Escape
      sleep 0.15
    else
      batch+=("$k")
    fi
  done
  if [ ${#batch[@]} -gt 0 ]; then
    e2e_tmux send-keys -t "$E2E_SESSION" "${batch[@]}"
  fi
}

e2e_type() {
  e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"
}

e2e_screen() {
  e2e_tmux capture-pane -p -N -t "$E2E_SESSION"
}

e2e_row() {
  e2e_screen | sed -n "${1}p"
}

e2e_screen_sgr() {
  e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION"
}

e2e_cursor() {
  e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_x},#{cursor_y}'
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "----- screen -----" >&2
  e2e_screen >&2
  echo "------------------" >&2
  exit 1
}

# Polls until the condition "$1 TEXT" holds (a 50 ms step, SECS limit).
e2e__poll() {
  local want=$1 text=$2 secs=${3:-10}
  local steps=$((secs * 20)) i=0
  while [ $i -lt $steps ]; do
    if e2e_screen | grep -qF -- "$text"; then
      [ "$want" = present ] && return 0
    else
      [ "$want" = gone ] && return 0
    fi
    sleep 0.05
    i=$((i + 1))
  done
  return 1
}

e2e_wait_for() {
  e2e__poll present "$1" "${2:-10}" || e2e_fail "\"$1\" did not appear within ${2:-10} s"
}

e2e_wait_gone() {
  e2e__poll gone "$1" "${2:-10}" || e2e_fail "\"$1\" did not go away within ${2:-10} s"
}

e2e_wait_until() {
  local secs=$1
  shift
  local steps=$((secs * 20)) i=0
  while [ $i -lt $steps ]; do
    "$@" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  e2e_fail "\"$*\" did not hold within $secs s"
}

e2e_wait_output() {
  local text=$1 secs=${2:-10}
  local steps=$((secs * 20)) i=0
  while [ $i -lt $steps ]; do
    grep -qF -- "$text" "$E2E_DIR/.output" 2>/dev/null && return 0
    sleep 0.05
    i=$((i + 1))
  done
  e2e_fail "the program did not write \"$(printf '%q' "$text")\" within $secs s"
}

e2e_pid() {
  local shell_pid
  shell_pid=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')
  ps -o pid= --ppid "$shell_pid" | head -n 1 | tr -d ' '
}

e2e_wait_exit() {
  local secs=${1:-10}
  local steps=$((secs * 20)) i=0
  while [ $i -lt $steps ]; do
    if [ -s "$E2E_DIR/.status" ] && [ -s "$E2E_DIR/.stty-after" ]; then
      cat "$E2E_DIR/.status"
      return 0
    fi
    sleep 0.05
    i=$((i + 1))
  done
  e2e_fail "the program did not end within $secs s"
}

E2E_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

e2e_demo_data() {
  "$1/vovoz4-dt4" "$E2E_TOP/demo/family.txt" "$2" >/dev/null || e2e_fail "cannot build the demo data"
}

e2e_demo_folder() {
  E2E_DATA=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-data.XXXXXX") || e2e_fail "cannot make a data folder"
  E2E_FOLDERS+=("$E2E_DATA")
  e2e_demo_data "$1" "$E2E_DATA"
}

e2e_answer_first_run() {
  e2e_wait_for "push enter to start"
  e2e_keys Enter
  e2e_wait_for "type C then enter"
  e2e_keys C Enter
  e2e_wait_for "Data Path is:"
  e2e_type "$1"
  e2e_keys Enter
}

e2e_first_run() {
  e2e_answer_first_run "$1"
  e2e_wait_for "names in file"
}

e2e_request_chart() {
  e2e_wait_for "Type the name of a married person"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "Push F1 if this is the correct person"
  e2e_keys F1
  local q
  for q in "Width of each box" "UPPERCASE" "which spouse produced which kids" "Show code numbers?" \
           "Print how many generations?"; do
    e2e_wait_for "$q" 20
    e2e_keys Enter
  done
}

e2e_regular_print() {
  e2e_request_chart "$1"
  e2e_wait_for "(R)egular print" 20
  e2e_keys R Enter
  e2e_wait_for "Can your printer make graphic lines"
  e2e_keys n Enter
  e2e_wait_for "Choose a letter"
  e2e_keys N Enter
}
