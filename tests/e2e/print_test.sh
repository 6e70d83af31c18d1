#!/usr/bin/env bash
# The virtual printer: the regular, HP landscape and sideways streams of the
# demo chart become PDF files whose text holds the chart's names and whose
# page count is that of the printed pages; a truncated or garbage stream
# gives a PDF of what could be read and a count of skipped bytes; a PDF
# that cannot be written, a missing font or an lp that fails gives a
# message and exit 1.
# Last, the interactive program prints through VOVOZ4_LPT1='|vovoz4-print
# -o chart.pdf' in tmux.
#
# usage: print_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/harness.sh"

prog=$1
build=$(cd "$2" && pwd)
print="$build/vovoz4-print"
chart="$build/vovoz4-chart"
for tool in pdftotext pdfinfo; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (poppler-utils)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vovoz4-print.XXXXXX")
trap 'rm -rf "$work"; e2e_stop' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
e2e_demo_data "$build" "$work/data"

pages_of() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
size_of() { pdfinfo "$1" | awk '/^Page size:/ {print $3 "x" $5}'; }

# Names drawn in the demo chart's boxes (first section, 5 generations).
names=("H. WHITFIELD" "Ruth Dunmore" "Eleanor Ashby" "Brian Kowalski" "Jennifer Lane" "Zoë Martin"
       "G. WHITFIELD" "Alice Brennan" "SOFIA WHITFIELD" "María Peña")

# --- the demo chart's streams -------------------------------------------------
# form        chart options (commas for blanks)  pages  page size (points)
while read -r form opts want size; do
  "$chart" "$work/data" 40 ${opts//,/ } -o "$work/$form.prn" || fail "$form: vovoz4-chart failed"
  "$print" -q -o "$work/$form.pdf" "$work/$form.prn" || fail "$form: vovoz4-print failed"
  got=$(pages_of "$work/$form.pdf")
  [ "$got" = "$want" ] || fail "$form: $got pages, expected $want"
  [ "$(size_of "$work/$form.pdf")" = "$size" ] || fail "$form: page size $(size_of "$work/$form.pdf"), expected $size"
  subject=$(pdfinfo "$work/$form.pdf" | sed -n 's/^Subject: *//p')
  [ "$subject" = "$want pages from $(stat -c %s "$work/$form.prn") bytes; nothing skipped" ] ||
    fail "$form: subject '$subject'"
  case $form in sideways*) continue ;; esac
  # A text stream's page count is its form feeds'.
  ffs=$(tr -cd '\f' < "$work/$form.prn" | wc -c)
  [ "$got" = "$ffs" ] || fail "$form: $got pages for $ffs form feeds"
  pdftotext -layout "$work/$form.pdf" "$work/$form.txt"
  for n in "${names[@]}"; do
    grep -qF "$n" "$work/$form.txt" || fail "$form: '$n' is not in the PDF's text"
  done
done <<'TABLE'
regular    --pages,N                  8  612x792
compressed --pages,C                  5  612x792
wide       --pages,W                  3  1071x792
landscape  --landscape,1,--lpi,8      3  792x612
legal      --landscape,3,--lpi,8      3  1008x612
sideways   --sideways,--shadows       5  612x792
TABLE

# The sideways print is one strip ended by a form feed: on 11-inch paper it
# fills 5 sheets, on paper as long as the strip one page.
"$print" -q --paper-length 60 -o "$work/strip.pdf" "$work/sideways.prn" || fail "strip: vovoz4-print failed"
[ "$(pages_of "$work/strip.pdf")" = 1 ] || fail "strip: $(pages_of "$work/strip.pdf") pages, expected 1"

# --- the previewer draws the same pages as PNG images ------------------------------
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
while read -r form pages size; do
  "$build/vovoz4-preview" "$work/$form.prn" -o "$work/$form.png" > "$work/preview.out" || fail "$form: preview failed"
  n=$(ls "$work/$form"-*.png 2>/dev/null | wc -l)
  [ "$n" = "$pages" ] || fail "$form: $n PNG pages, expected $pages"
  [ "$(png_size "$work/$form-1.png")" = "$size" ] || fail "$form: PNG $(png_size "$work/$form-1.png"), expected $size"
done <<'TABLE'
regular    8  1836x2376
landscape  3  2376x1836
sideways   5  1836x2376
TABLE
grep -q "8.50 x 11.00 inches" "$work/preview.out" || fail "preview: $(cat "$work/preview.out")"
# A single page keeps the name as given; no other file is left beside the pages.
mkdir "$work/one"
printf 'One page\f' > "$work/one.prn"
"$build/vovoz4-preview" "$work/one.prn" -o "$work/one/page.png" > "$work/one.out" || fail "one page: preview failed"
[ "$(ls -A "$work/one")" = "page.png" ] || fail "one page: the folder holds $(ls -A "$work/one")"
grep -q "^$work/one/page.png: 8.50 x 11.00 inches, 1 text runs" "$work/one.out" || fail "one page: $(cat "$work/one.out")"
[ -z "$(ls -A "$work" | grep '^\.')" ] || fail "preview left $(ls -A "$work" | grep '^\.')"
"$build/vovoz4-preview" "$work/one.prn" -o "$work/no/such/page.png" > /dev/null 2> "$work/err.txt"
[ $? = 1 ] && grep -q "$work/no/such/page.png cannot be used: the folder $work/no/such does not exist" "$work/err.txt" ||
  fail "preview into no folder: $(cat "$work/err.txt")"
"$build/vovoz4-preview" --help | grep -q "11 inches" || fail "preview --help does not give the page length"

# --- standard input, standard output -------------------------------------------
"$print" < "$work/regular.prn" > "$work/stdout.pdf" 2> "$work/stdout.err" || fail "standard output: failed"
[ "$(pages_of "$work/stdout.pdf")" = 8 ] || fail "standard output: wrong pages"
[ ! -s "$work/stdout.err" ] || fail "reading standard input, the printer said: $(cat "$work/stdout.err")"

# --- bad input -----------------------------------------------------------------
head -c 10000 "$work/regular.prn" > "$work/cut.prn"
"$print" -o "$work/cut.pdf" "$work/cut.prn" 2> "$work/cut.err" || fail "truncated: exit $?"
[ "$(pages_of "$work/cut.pdf")" -ge 3 ] || fail "truncated: only $(pages_of "$work/cut.pdf") pages"
grep -q "nothing skipped" "$work/cut.err" || fail "truncated: $(cat "$work/cut.err")"
head -c 2000 "$work/sideways.prn" > "$work/cut2.prn"
"$print" -o "$work/cut2.pdf" "$work/cut2.prn" 2> "$work/cut2.err" || fail "truncated image: exit $?"
grep -q "1 truncated bit image" "$work/cut2.err" || fail "truncated image: $(cat "$work/cut2.err")"
LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 300000; i++) printf "%c", int(rand() * 256) }' > "$work/garbage.prn"
"$print" -o "$work/garbage.pdf" "$work/garbage.prn" 2> "$work/garbage.err" || fail "garbage: exit $?"
pdfinfo "$work/garbage.pdf" > /dev/null || fail "garbage: not a PDF"
grep -Eq "[0-9]+ bytes skipped" "$work/garbage.err" || fail "garbage: $(cat "$work/garbage.err")"
: > "$work/empty.prn"
"$print" -o "$work/empty.pdf" "$work/empty.prn" 2> /dev/null || fail "empty: exit $?"
[ "$(pages_of "$work/empty.pdf")" = 1 ] || fail "empty: expected one blank page"

# --- files and commands that fail ---------------------------------------------------
mkdir "$work/locked" && chmod 500 "$work/locked"
# (Devices, named pipes and protected files: output_names_test.sh.)
for out in "$work/locked/chart.pdf" "$work/no/such/folder/chart.pdf"; do
  if [ "$(id -u)" = 0 ] && [ "$out" = "$work/locked/chart.pdf" ]; then continue; fi
  "$print" -o "$out" "$work/regular.prn" 2> "$work/err.txt"
  st=$?
  [ $st = 1 ] || fail "$out: exit $st"
  grep -q "vovoz4-print: $out cannot be used: the folder" "$work/err.txt" || fail "$out: message '$(cat "$work/err.txt")'"
done
"$print" -o "$work/x.pdf" "$work/missing.prn" 2> "$work/err.txt"
[ $? = 1 ] && grep -q "cannot read" "$work/err.txt" || fail "missing input: $(cat "$work/err.txt")"
"$print" --frobnicate 2> /dev/null
[ $? = 2 ] || fail "bad option: not exit 2"

# No font with the code page 437 characters: a message naming the package.
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' > "$work/nofonts.conf"
FONTCONFIG_FILE="$work/nofonts.conf" "$print" -o "$work/x.pdf" "$work/regular.prn" 2> "$work/err.txt"
[ $? = 1 ] && grep -q "fonts-dejavu-core" "$work/err.txt" || fail "missing font: $(cat "$work/err.txt")"

# --lp hands the PDF to lp as arguments, without a shell.
mkdir "$work/bin"
cat > "$work/bin/lp" <<'LP'
#!/bin/sh
printf '%s\n' "$@" > "$LP_LOG"
for last; do :; done
cp "$last" "$LP_LOG.pdf"
LP
chmod +x "$work/bin/lp"
LP_LOG="$work/lp.log" PATH="$work/bin:$PATH" "$print" --lp "laser; rm -rf x" "$work/landscape.prn" 2> /dev/null ||
  fail "--lp: exit $?"
[ "$(sed -n 1,2p "$work/lp.log" | tr '\n' '|')" = "-d|laser; rm -rf x|" ] || fail "--lp: lp got $(cat "$work/lp.log")"
[ "$(pages_of "$work/lp.log.pdf")" = 3 ] || fail "--lp: lp did not get the PDF"
printf '#!/bin/sh\nexit 3\n' > "$work/bin/lp"
PATH="$work/bin:$PATH" "$print" --lp < "$work/landscape.prn" 2> "$work/err.txt"
[ $? = 1 ] && grep -q "lp failed with exit status 3" "$work/err.txt" || fail "failing lp: $(cat "$work/err.txt")"

# --- the interactive program prints through the virtual printer --------------------
export VOVOZ4_LPT1="|$print -o $work/chart.pdf"
e2e_start "$prog"
e2e_first_run "$work/data"
e2e_keys b
e2e_request_chart "Thomas Whitfield"
e2e_wait_for "(R)egular print" 20
e2e_keys H Enter
e2e_wait_for "1=regular paper"
e2e_keys 1 Enter
e2e_wait_for "Lines per inch"
e2e_keys 8 Enter
e2e_wait_for "names in file" 20
e2e_keys s
e2e_wait_exit
for _ in $(seq 100); do [ -s "$work/chart.pdf" ] && pdfinfo "$work/chart.pdf" >/dev/null 2>&1 && break; sleep 0.1; done
[ "$(pages_of "$work/chart.pdf")" = 3 ] || fail "program: $(pages_of "$work/chart.pdf") pages in chart.pdf"
pdftotext "$work/chart.pdf" - | grep -qF "Eleanor Ashby" || fail "program: the names are not in chart.pdf"
e2e_screen | grep -q "PWNED\|vovoz4-print" && fail "the printer wrote on the program's screen"
echo "PASS: print"
