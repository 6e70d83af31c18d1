# vovoz4-export end to end: the demo data set and the import of the largest
# shared GEDCOM corpus file leave as GEDCOM (5.5.1 and 7) and come back
# through vovoz4-import byte for byte; the command never writes onto a data
# file; and GRAMPS, a genealogy program of its own, reads the exported files
# with the same persons, families, names and birth dates.
#
# Usage: bash export_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u

BUILD_DIR=${2:?usage: export_test.sh PATH_TO_vovoz4 BUILD_DIR}
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
TOP=$(cd "$(dirname "$0")/../.." && pwd)
DT4=$BUILD_DIR/vovoz4-dt4
IMPORT=$BUILD_DIR/vovoz4-import
EXPORT=$BUILD_DIR/vovoz4-export
CORPUS=$TOP/../shared/gedcom-corpus
for f in "$DT4" "$IMPORT" "$EXPORT"; do
  [ -x "$f" ] || { echo "FAIL: $f is not built" >&2; exit 1; }
done
command -v gramps >/dev/null || { echo "FAIL: gramps is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

W=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-export-e2e.XXXXXX")
trap 'rm -rf "$W"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Export DIR in both versions, import each back and compare the data files.
round_trip() {
  local dir=$1 name=$2 v f
  for v in 5.5.1 7; do
    "$EXPORT" --gedcom "$v" -o "$W/$name-$v.ged" "$dir" >/dev/null 2>"$W/$name-$v.err" ||
      fail "export of $name ($v) failed: $(cat "$W/$name-$v.err")"
    "$IMPORT" "$W/$name-$v.ged" "$W/$name-$v-back" >/dev/null 2>&1 || fail "import of the $name export ($v) failed"
    for f in FAMLFILE MARRFILE ALPHFILE MESSFILE LOCATEFL; do
      cmp -s "$dir/$f.DT4" "$W/$name-$v-back/$f.DT4" || fail "$name ($v): $f.DT4 does not come back byte for byte"
    done
  done
}

# Each individual's NAME and first birth DATE, one "NAME|DATE" line each.
names_and_births() {
  awk '
    function flush() { if (indi) print name "|" birth; indi = 0; name = ""; birth = ""; inbirt = 0 }
    { sub(/\r$/, "") }
    /^0 / { flush(); if ($3 == "INDI") indi = 1; next }
    indi && /^1 NAME / && name == "" { name = substr($0, 8) }
    /^1 / { inbirt = ($2 == "BIRT") }
    indi && inbirt && /^2 DATE / && birth == "" { birth = substr($0, 8) }
    END { flush() }' "$1"
}

# Imports a GEDCOM file into a new GRAMPS family tree and exports it again
# as GEDCOM; then the counts of individuals and families must be those of
# the file, and the sample persons' names and birth dates be there.
through_gramps() {
  local ged=$1 name=$2
  local out="$W/$name-gramps.ged"
  HOME="$W/gramps-home" XDG_DATA_HOME="$W/gramps-home/data" XDG_CONFIG_HOME="$W/gramps-home/config" \
    XDG_CACHE_HOME="$W/gramps-home/cache" timeout 600 gramps -y -q -C "$name" -i "$ged" -e "$out" \
    >"$W/$name-gramps.log" 2>&1 || fail "GRAMPS could not import $name: $(tail -5 "$W/$name-gramps.log")"
  [ -s "$out" ] || fail "GRAMPS wrote no export of $name"
  local want got rec
  for rec in INDI FAM; do
    want=$(grep -c "^0 @[^@]*@ $rec\$" "$ged")
    got=$(grep -c "^0 @[^@]*@ $rec\$" "$out")
    [ "$want" = "$got" ] || fail "$name: GRAMPS holds $got $rec records, the export $want"
  done
  names_and_births "$out" | sort > "$W/$name-gramps.pairs"
  names_and_births "$ged" | grep -E '^[^|]+/[^|]*/[^|]*\|[0-9]{1,2} [A-Z]{3} [0-9]{4}$' | head -5 > "$W/$name-sample"
  [ -s "$W/$name-sample" ] || fail "$name: no person with a name and a full birth date to compare"
  while IFS= read -r pair; do
    grep -qxF "$pair" "$W/$name-gramps.pairs" || fail "$name: GRAMPS lost or changed \"$pair\""
  done < "$W/$name-sample"
}

# --- the demo data set ------------------------------------------------------
"$DT4" "$TOP/demo/family.txt" "$W/demo" >/dev/null || fail "demo data not built"
round_trip "$W/demo" demo
grep -qx "1 NAME Thomas Edward /Whitfield/" "$W/demo-5.5.1.ged" || fail "the demo export lacks Thomas Edward Whitfield"
grep -qx "2 VERS 7.0" "$W/demo-7.ged" || fail "--gedcom 7 does not write GEDCOM 7.0"

# --- the output rule: never onto a data file, a complete file or none -------
cp "$W/demo/FAMLFILE.DT4" "$W/famlfile.before"
"$EXPORT" -o "$W/demo/famlfile.dt4" "$W/demo" >/dev/null 2>"$W/refused.err" && fail "export onto the person file was not refused"
grep -q "FAMLFILE.DT4" "$W/refused.err" || fail "the refusal does not name the data file: $(cat "$W/refused.err")"
cmp -s "$W/demo/FAMLFILE.DT4" "$W/famlfile.before" || fail "the person file changed"
[ ! -e "$W/demo/famlfile.dt4" ] || fail "a file was written beside the person file"
echo old > "$W/replace.ged"
"$EXPORT" -o "$W/replace.ged" "$W/demo" >/dev/null 2>&1 || fail "export onto an existing file failed"
cmp -s "$W/replace.ged" "$W/demo-5.5.1.ged" || fail "the replaced file is not the export"
[ -z "$(find "$W" -maxdepth 1 -name '.*.tmp')" ] || fail "a temporary file was left behind"

through_gramps "$W/demo-5.5.1.ged" demo

# --- the largest corpus file, imported and exported --------------------------
if [ -d "$CORPUS" ]; then
  largest=$(find "$CORPUS" -type f \( -iname '*.ged' \) -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2-)
  "$IMPORT" "$largest" "$W/corpus" >/dev/null 2>&1 || fail "cannot import $largest"
  round_trip "$W/corpus" corpus
  through_gramps "$W/corpus-5.5.1.ged" corpus
else
  echo "skip: no shared GEDCOM corpus beside the source tree"
fi
echo "PASS: export_test"
