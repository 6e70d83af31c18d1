#!/usr/bin/env bash
# The report file name field refuses the data files of the data path and
# the settings files, in any letter case and through a link: a message
# naming the file and why, a bell, and the field again. Nothing is written
# into any of them.
#
# usage: protected_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$2

e2e_start "$prog"
# The data set in DATA below the program's folder, so that the data path is
# the short relative one a user types.
e2e_demo_data "$build" "$E2E_DIR/DATA"
ln -s DATA/MARRFILE.DT4 "$E2E_DIR/LINK.TXT"

e2e_first_run "DATA"
sums_before=$(cd "$E2E_DIR" && md5sum DATA/*.DT4 FOPTIONS.DT4 ALTKEYS.DT4)

e2e_keys F9 F9
e2e_wait_for "DISK as pages"
e2e_keys b

refused() {
  local name=$1 why=$2
  e2e_wait_for "Output will go to file:"
  local bells
  bells=$(tr -cd '\a' < "$E2E_DIR/.output" | wc -c)
  e2e_keys Escape
  e2e_type "$name"
  e2e_keys Enter
  e2e_wait_for "The file $name cannot be used: it is the"
  e2e_wait_for "$why"
  e2e_wait_for "Type another file name."
  local i=0
  while [ "$(tr -cd '\a' < "$E2E_DIR/.output" | wc -c)" -le "$bells" ]; do
    [ $i -lt 200 ] || e2e_fail "no bell for $name"
    sleep 0.05
    i=$((i + 1))
  done
}

refused 'DATA\famlfile.dt4' "data file FAMLFILE.DT4"
refused 'data\AlphFile.DT4' "data file ALPHFILE.DT4"
refused 'FOPTIONS.DT4' "options file FOPTIONS.DT4"
refused 'altkeys.dt4' "macro file ALTKEYS.DT4"
refused 'LINK.TXT' "data file MARRFILE.DT4"

# A usable name: the dialogue comes, and an empty answer goes back to the menu.
e2e_keys Escape
e2e_type "CHART.TXT"
e2e_keys Enter
e2e_wait_for "Type the name of a married person"
e2e_keys Enter
e2e_wait_for "names in file"
e2e_keys s
e2e_wait_exit >/dev/null

sums_after=$(cd "$E2E_DIR" && md5sum DATA/*.DT4 FOPTIONS.DT4 ALTKEYS.DT4)
[ "$sums_before" = "$sums_after" ] || e2e_fail "a data or settings file changed"
echo "protected_test: ok"
