#!/usr/bin/env bash
# Data files that cannot be read. A named pipe in a data file's place is
# named at start-up (without waiting for a writer) and the option screens
# follow; a person file whose reads fail (the program's own memory file,
# whose low offsets give an I/O error) ends the name search with a message,
# the menu comes back and S ends the program with status 0.
#
# usage: data_fail_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$2

e2e_demo_folder "$build"
data=$E2E_DATA

mv "$data/MESSFILE.DT4" "$data/MESSFILE.keep"
mkfifo "$data/MESSFILE.DT4"
e2e_start "$prog"
e2e_answer_first_run "$data"
e2e_wait_for "The data files cannot be read: Path/File access error opening" 20
e2e_wait_for "Please correct PATH line on option screen 1."
e2e_stop

mv -f "$data/MESSFILE.keep" "$data/MESSFILE.DT4"
rm "$data/FAMLFILE.DT4"
ln -s /proc/self/mem "$data/FAMLFILE.DT4"
e2e_start "$prog"
e2e_answer_first_run "$data"
e2e_wait_for "names in file" 20
e2e_keys b
e2e_wait_for "Type the name of a married person"
e2e_type "Thomas Whitfield"
e2e_keys Enter
e2e_wait_for "The chart stopped: Input/output error reading" 20
e2e_wait_for "Push a key to go back to the menu."
e2e_keys Enter
e2e_wait_for "names in file"
e2e_keys s
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "the program ended with status $status"
echo "data_fail_test: ok"
