#!/usr/bin/env bash
# A printer that fails while the chart is written: a pipe command that does
# not exist, then one that reads the chart and exits with an error. Each
# time the program names the port, its target and the reason, waits, and
# comes back to the menu; it ends only when S is chosen, with status 0.
#
# A port that names a data file or the options file is refused at the
# printer check: the message names the file, the menu comes back, and the
# file is as it was.
#
# usage: printer_fail_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$2

e2e_demo_folder "$build"
data=$E2E_DATA

print_chart() {
  e2e_keys b
  e2e_regular_print "Thomas Whitfield"
}

# The port's target is read when the port is opened: the first one here.
VOVOZ4_LPT1='|nosuchlp -d NAME -o raw' e2e_start "$prog"
e2e_first_run "$data"

print_chart
e2e_wait_for "The printer LPT1 (|nosuchlp -d NAME -o raw) stopped: nosuchlp: not found" 20
e2e_wait_for "Push a key to go back to the menu."
e2e_keys Enter
e2e_wait_for "names in file"
print_chart
e2e_wait_for "stopped: nosuchlp: not found" 20
e2e_keys Enter
e2e_wait_for "names in file"

e2e_keys s
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the program ended with status $status"

# A command that takes the chart and then fails: its exit and its words.
cat > "$data/lp.sh" <<'SH'
cat > /dev/null
echo "lp: printer NAME is offline" >&2
exit 1
SH
e2e_stop
VOVOZ4_LPT1="|sh $data/lp.sh" e2e_start "$prog"
e2e_first_run "$data"
print_chart
e2e_wait_for "stopped: lp: printer NAME" 20
e2e_wait_for "is offline"
e2e_keys Enter
e2e_wait_for "names in file"
e2e_keys s
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the program ended with status $status"

for port in "$data/FAMLFILE.DT4" FOPTIONS.DT4; do
  e2e_stop
  VOVOZ4_LPT1="$port" e2e_start "$prog"
  e2e_first_run "$data"
  sums=$(cd "$E2E_DIR" && md5sum "$data"/*.DT4 FOPTIONS.DT4)
  e2e_keys b
  e2e_wait_for "Be sure printer is ready - push Enter"
  e2e_keys Enter
  e2e_wait_for "The printer LPT1 cannot be used"
  e2e_wait_for "it is the"
  e2e_wait_for "names in file" 20
  e2e_keys s
  status=$(e2e_wait_exit)
  [ "$status" = 0 ] || e2e_fail "the program ended with status $status"
  [ "$(cd "$E2E_DIR" && md5sum "$data"/*.DT4 FOPTIONS.DT4)" = "$sums" ] || e2e_fail "the port wrote into $port"
done
echo "printer_fail_test: ok"
