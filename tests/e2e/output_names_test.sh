#!/usr/bin/env bash
# Every command's outputs against hostile and careless names: each output
# option of each command is pointed at a data file, the options file and
# the macro file (by relative name, through "..", a symbolic link, a hard
# link, a linked folder, in another letter case, in another set's folder),
# at a named pipe, at a character device made in the test's own folder and
# at a read-only file. Each row must exit 1 with the message naming the
# file and why, and leave every file that may not change byte for byte as
# it was. Then the data set folders of vovoz4-dt4 and vovoz4-import, a
# full small file system (where it can be mounted), and standard output on
# a full device.
#
# usage: output_names_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

build=$(cd "$2" && pwd)
chart="$build/vovoz4-chart" print="$build/vovoz4-print" preview="$build/vovoz4-preview"
import="$build/vovoz4-import" dt4="$build/vovoz4-dt4"
work=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-names.XXXXXX")
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
  e2e_stop
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work" || exit 1

# --- the folder ---------------------------------------------------------------
e2e_demo_data "$build" KL
e2e_demo_data "$build" OTHER
printf 'options' > FOPTIONS.DT4
printf 'macros' > ALTKEYS.DT4
ln -s KL LINKDIR
ln -s KL/FAMLFILE.DT4 link.pdf
ln KL/MARRFILE.DT4 hard.pdf
mkdir priv
mkfifo priv/fifo
devices=1
mknod priv/full c 1 7 2>/dev/null && mknod priv/null c 1 3 2>/dev/null || devices=0
printf 'keep' > ro.pdf
chmod 444 ro.pdf
"$chart" KL 40 --sideways -o chart.prn >/dev/null 2>&1 || fail "no printer stream"
cat > tree.ged <<'GED'
0 HEAD
1 CHAR UTF-8
0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
0 TRLR
GED

sums() { md5sum KL/* OTHER/* FOPTIONS.DT4 ALTKEYS.DT4 ro.pdf | sort; }
before=$(sums)

# --- the table: every output option x every name --------------------------------
# name                  what the message says
names=$(cat <<'TABLE'
KL/FAMLFILE.DT4         it is the data file FAMLFILE.DT4
KL/../KL/MARRFILE.DT4   it is the data file MARRFILE.DT4
LINKDIR/ALPHFILE.DT4    it is the data file ALPHFILE.DT4
KL/messfile.dt4         it is the data file MESSFILE.DT4
OTHER/LOCATEFL.DT4      it is the data file LOCATEFL.DT4
FOPTIONS.DT4            it is the options file FOPTIONS.DT4
priv/../foptions.dt4    it is the options file FOPTIONS.DT4
ALTKEYS.DT4             it is the macro file ALTKEYS.DT4
link.pdf                it is the data file FAMLFILE.DT4
hard.pdf                names (hard links)
priv/fifo               it is a named pipe (FIFO), not a file
priv/full               it is a character device, not a file
ro.pdf                  it is read-only
TABLE
)
rows=0
while read -r name why; do
  [ "$name" = priv/full ] && [ $devices = 0 ] && continue
  for cmd in "chart -o" "chart --pdf" "chart --svg" "chart --png" "chart --html" \
             "print -o" "preview -o" "import --log"; do
    case $cmd in
      chart*) out=$("$chart" KL 40 ${cmd#chart } "$name" 2>&1 >/dev/null) ;;
      print*) out=$("$print" -q -o "$name" chart.prn 2>&1 >/dev/null) ;;
      preview*) out=$("$preview" chart.prn -o "$name" 2>&1 >/dev/null) ;;
      import*) out=$("$import" --log "$name" tree.ged NEWSET 2>&1 >/dev/null) ;;
    esac
    status=$?
    [ $status = 1 ] || fail "$cmd $name: exit $status, expected 1 ($out)"
    case $out in
      *"$name cannot be used: "*"$why"*) ;;
      *) fail "$cmd $name: message '$out'" ;;
    esac
    [ "$(sums)" = "$before" ] || fail "$cmd $name: a protected file changed"
    [ -e NEWSET ] && fail "$cmd $name: the import went on"
    [ -p priv/fifo ] || fail "$cmd $name: the FIFO was replaced"
    [ $devices = 0 ] || [ -c priv/full ] || fail "$cmd $name: the device was replaced"
    [ -z "$(find . -name '.*' ! -name . -print -quit)" ] || fail "$cmd $name: a temporary file was left"
    rows=$((rows + 1))
  done
done <<<"$names"

# --- the data set folders -------------------------------------------------------
# folder (prepared by the command before)   options   message
mkdir -p FIFOSET && mkfifo FIFOSET/FAMLFILE.DT4
mkdir -p ROSET && printf 'x' > ROSET/GEDIDS.TXT && chmod 444 ROSET/GEDIDS.TXT
mkdir -p NAMESET && mkfifo NAMESET/GEDNAMES.TXT
while read -r dir opt why; do
  [ "$opt" = - ] && opt=""
  for cmd in dt4 import; do
    if [ $cmd = dt4 ]; then
      out=$("$dt4" $opt "$E2E_TOP/demo/family.txt" "$dir" 2>&1 >/dev/null)
    else
      out=$("$import" $opt tree.ged "$dir" 2>&1 >/dev/null)
    fi
    status=$?
    [ $status = 1 ] || fail "$cmd $dir: exit $status, expected 1 ($out)"
    case $out in *"$why"*) ;; *) fail "$cmd $dir: message '$out'" ;; esac
    [ "$(sums)" = "$before" ] || fail "$cmd $dir: a protected file changed"
    [ -p FIFOSET/FAMLFILE.DT4 ] && [ -p NAMESET/GEDNAMES.TXT ] || fail "$cmd $dir: the FIFO was replaced"
    [ -e NEW ] && fail "$cmd $dir: a folder was made"
    rows=$((rows + 1))
  done
done <<'TABLE'
KL          -        already holds data files
LINKDIR     -        already holds data files
priv/fifo   -        is not a folder
FIFOSET     --force  FIFOSET/FAMLFILE.DT4 cannot be used: it is a named pipe (FIFO), not a file
FOPTIONS.DT4 -       FOPTIONS.DT4 is not a folder
NEW/altkeys.dt4/ -   NEW/altkeys.dt4/ cannot be used: it is the macro file ALTKEYS.DT4
ROSET       -        ROSET/GEDIDS.TXT cannot be used: it is read-only
NAMESET     -        NAMESET/GEDNAMES.TXT cannot be used: it is a named pipe (FIFO), not a file
TABLE
# A log in the set's own folder under a data file's name: refused before
# the import starts, so the folder stays empty.
out=$("$import" --log NEWSET/FAMLFILE.DT4 tree.ged NEWSET 2>&1 >/dev/null)
[ $? = 1 ] && [ ! -e NEWSET/FAMLFILE.DT4 ] || fail "a log named as a data file: $out"

# --- a full small file system ---------------------------------------------------
mkdir full
if mount -t tmpfs -o size=64k tmpfs full 2>/dev/null; then
  mounted="$work/full"
  for f in c.pdf c.svg c.png c.html p.pdf p.png; do printf 'old' > full/$f; done
  head -c 40000 /dev/zero > full/filler 2>/dev/null
  while read -r label; do
    case $label in
      --*) out=$("$chart" KL 40 "$label" "full/c.${label#--}" 2>&1 >/dev/null) ;;
      print) out=$("$print" -q -o full/p.pdf chart.prn 2>&1 >/dev/null) ;;
      preview) out=$("$preview" chart.prn -o full/p.png 2>&1 >/dev/null) ;;
      dt4) out=$("$dt4" "$E2E_TOP/demo/family.txt" full/set 2>&1 >/dev/null) ;;
    esac
    status=$?
    [ $status = 1 ] || fail "full disk, $label: exit $status ($out)"
    case $out in *"No space left on device"*) ;; *) fail "full disk, $label: message '$out'" ;; esac
    for f in c.pdf c.svg c.png c.html p.pdf p.png; do
      [ "$(cat full/$f)" = old ] || fail "full disk, $label: full/$f changed"
    done
    [ -z "$(ls -A full | grep '^\.')" ] || fail "full disk, $label: a temporary file was left"
    [ -z "$(ls full/set 2>/dev/null)" ] || fail "full disk, $label: half a data set was left"
    rows=$((rows + 1))
  done <<'TABLE'
--pdf
--svg
--png
--html
print
preview
dt4
TABLE
else
  echo "output_names_test: no tmpfs may be mounted here; the full file system rows are skipped"
fi

# --- standard output on a full device -------------------------------------------
if [ $devices = 1 ]; then
  for cmd in "dt4" "import" "chart" "preview" "print"; do
    rm -rf OUTSET
    case $cmd in
      dt4) out=$("$dt4" "$E2E_TOP/demo/family.txt" OUTSET 2>&1 >priv/full) ;;
      import) out=$("$import" tree.ged OUTSET 2>&1 >priv/full) ;;
      chart) out=$("$chart" KL 40 --long 2>&1 >priv/full) ;;
      preview) out=$("$preview" chart.prn -o out.png 2>&1 >priv/full) ;;
      print) out=$("$print" -q chart.prn 2>&1 >priv/full) ;;
    esac
    status=$?
    [ $status = 1 ] || fail "standard output full, $cmd: exit $status ($out)"
    case $out in *"No space left on device"*) ;; *) fail "standard output full, $cmd: '$out'" ;; esac
    rows=$((rows + 1))
  done
fi

# The null device takes every page of a stream in place, with no page names
# beside it.
if [ $devices = 1 ]; then
  "$preview" chart.prn -o priv/null > /dev/null || fail "preview to the null device failed"
  [ "$(ls priv)" = "$(printf 'fifo\nfull\nnull')" ] || fail "preview wrote beside the null device: $(ls priv)"
  [ -c priv/null ] || fail "the null device was replaced"
fi

[ "$(sums)" = "$before" ] || fail "a protected file changed"
echo "output_names_test: ok ($rows rows)"
