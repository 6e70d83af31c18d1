#!/usr/bin/env bash
# The data folder on the command line: a folder without a data set is
# refused with a message naming the demo data set and --demo; a folder with
# one is the data path of the run, kept out of the options file until the
# option screens save it. Then `vovoz4 --demo` of an installed copy, run
# from an empty folder by a user who cannot write the installed files:
# the demo family is copied once into the user's data folder and shown.
#
# usage: data_folder_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$(cd "$2" && pwd)

e2e_demo_folder "$build"
data=$E2E_DATA
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-folders.XXXXXX") || e2e_fail "cannot make a folder"
E2E_FOLDERS+=("$scratch")

# A folder without data files: refused before the terminal is touched.
mkdir "$scratch/empty"
status=0
message=$("$prog" "$scratch/empty" 2>&1 </dev/null) || status=$?
[ "$status" = 1 ] || e2e_fail "an empty data folder ended with status $status, not 1: $message"
for part in "$scratch/empty holds no data set" "demo data set is in $build/demo-data" "vovoz4 --demo"; do
  grep -qF -- "$part" <<<"$message" || e2e_fail "the refusal does not say \"$part\": $message"
done
[ -z "$(ls -A "$scratch/empty")" ] || e2e_fail "the refused folder was written"

# The data folder of this run: Enter at the first run's data path, and the
# menu counts the demo family.
e2e_start "$prog" "$data"
e2e_answer_first_run ""
e2e_wait_for "108 names in file"
grep -qF "$data" "$E2E_DIR/FOPTIONS.DT4" && e2e_fail "the folder went into the options file unasked"
# The option screens show it as the data path, and saving them keeps it.
e2e_type o
e2e_wait_for "Options - Screen 1"
e2e_wait_for "$data"
e2e_keys F1
e2e_wait_for "Printer Options - Screen 2"
e2e_keys F1
e2e_wait_for "108 names in file"
grep -qF "$data" "$E2E_DIR/FOPTIONS.DT4" || e2e_fail "the saved options do not hold the data folder"
e2e_keys s
e2e_wait_exit >/dev/null
e2e_stop

# --demo, installed, as the user nobody with a home of its own.
skip() {
  echo "data_folder_test: --demo as another user skipped: $*"
  exit 0
}
[ "$(id -u)" = 0 ] || skip "not root"
command -v setpriv >/dev/null || skip "no setpriv"
id nobody >/dev/null 2>&1 || skip "no user nobody"
as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"
home="$scratch/home"
mkdir -p "$home/empty"
chown -R nobody "$home"
chmod 755 "$scratch"
"${as_nobody[@]}" test -x "$prefix/bin/vovoz4" || skip "nobody cannot run $prefix/bin/vovoz4"
! "${as_nobody[@]}" test -w "$prefix/share/vovoz4/demo" || e2e_fail "nobody can write the installed demo"
installed=$(cd "$prefix/share/vovoz4/demo" && md5sum *.DT4)

e2e_start env -u XDG_DATA_HOME HOME="$home" "${as_nobody[@]}" \
  sh -c 'cd "$1" && exec "$2" --demo' sh "$home/empty" "$prefix/bin/vovoz4"
e2e_wait_for "Push enter to start"
e2e_keys Enter
e2e_wait_for "108 names in file"
e2e_keys F9
e2e_wait_for "SCREEN"
e2e_keys b
e2e_request_chart "Thomas Whitfield"
e2e_wait_for "Use ARROW keys to move." 20
e2e_keys Escape
e2e_wait_for "names in file"
e2e_keys s
e2e_wait_exit >/dev/null

copy="$home/.local/share/vovoz4/demo"
[ "$(cd "$copy" && md5sum *.DT4 | grep -v -e FOPTIONS -e ALTKEYS)" = "$installed" ] ||
  e2e_fail "the copy in $copy is not the installed demo data set"
[ "$(stat -c %s "$copy/FOPTIONS.DT4")" = 1122 ] || e2e_fail "the demo copy has no options file of its own"
[ "$(stat -c %U "$copy/FAMLFILE.DT4")" = nobody ] || e2e_fail "the copy does not belong to the user"
[ -z "$(ls -A "$home/empty")" ] || e2e_fail "the folder the program started in was written"
[ "$(cd "$prefix/share/vovoz4/demo" && md5sum *.DT4)" = "$installed" ] || e2e_fail "the installed demo changed"
echo "data_folder_test: ok"
