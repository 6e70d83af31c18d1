#!/usr/bin/env bash
# Names in ten scripts, imported from a GEDCOM file, on the wall chart:
# the PDF's text (pdftotext) and the SVG's texts hold each name as the
# family writes it; a small picture of the PDF stays within a tolerance of
# the golden one; the web page in a headless chromium finds a person by the
# written, the romanised and the code page 437 form and says "No match"
# for a query that finds nobody.
#
# usage: written_names_test.sh PATH_TO_vovoz4 BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$2
for tool in pdftotext pdftoppm pdffonts chromium python3; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
export SOURCE_DATE_EPOCH=1700000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*" >&2; fail=1; }

"$build/vovoz4-import" "$here/../import/multi_script.ged" "$work/data" >/dev/null 2>&1 || bad "the import failed"
[ -f "$work/data/GEDNAMES.TXT" ] || { echo "FAIL: the import wrote no GEDNAMES.TXT" >&2; exit 1; }

# The written names of the chart of record 1 (everyone in the file), a
# word at a time, as the names file has them.
names=$(tail -n +2 "$work/data/GEDNAMES.TXT" | cut -f2,3 | tr '\t' ' ')

# pdftotext and the SVG: every word of every written name, in both modes
# and at both box widths; the bidi controls pdftotext adds and the blanks
# are left out of the comparison (it sets right-to-left runs on its own).
for width in 18 30; do
  for mode in written both; do
    out="$work/w$width-$mode"
    "$build/vovoz4-chart" "$work/data" 1 --width $width --names $mode --pdf "$out.pdf" --svg "$out.svg" \
      --html "$out.html" 2>"$out.err" || bad "vovoz4-chart --width $width --names $mode: $(cat "$out.err")"
    pdftotext "$out.pdf" "$out.txt"
    python3 - "$out.txt" "$out.svg" <<EOF || bad "width $width, --names $mode: a name as written is missing"
import re, sys, html
names = """$names""".split("\n")
text = open(sys.argv[1], encoding="utf-8").read()
svg = open(sys.argv[2], encoding="utf-8").read()
svg_texts = [html.unescape(t) for t in re.findall(r'<text[^>]*data-kind="(?:name|spouse)"[^>]*>([^<]*)</text>', svg)]
strip = lambda s: re.sub(r"[\s\u200e\u200f\u202a-\u202e\u2066-\u2069]", "", s)
flat = strip(text)
ok = True
for name in names:
    for word in re.split(r"[\s-]+", name.strip()):
        if word and strip(word) not in flat:
            print("not in the PDF text:", word, "of", name); ok = False
    # The SVG holds the name whole (the surname first for Han, Kana and Hangul).
    if not any(strip(name) == strip(t) or set(strip(name)) <= set(strip(t)) for t in svg_texts):
        print("not an SVG text:", name); ok = False
sys.exit(0 if ok else 1)
EOF
  done
done

# Each script in the face made for it: the PDF embeds them, and the SVG
# names them for the browser on the texts of those scripts (Latin, Greek
# and Cyrillic stay in the chart's font alone).
fonts=$(pdffonts "$work/w18-both.pdf")
for face in NotoNaskhArabic NotoSansHebrew NotoSansDevanagari NotoSansThai NotoSansCJKsc NotoSansCJKkr; do
  printf '%s' "$fonts" | grep -q "+$face" || bad "the PDF does not embed $face"
done
python3 - "$work/w18-both.svg" <<'EOF' || bad "the SVG does not give each script its face"
import re, sys, html
svg = open(sys.argv[1], encoding="utf-8").read()
want = {"\u0644": "Noto Naskh Arabic", "\u05e9": "Noto Sans Hebrew", "\u0930": "Noto Sans Devanagari",
        "\u0e2a": "Noto Sans Thai", "\u5f20": "Noto Sans CJK SC", "\uae40": "Noto Sans CJK KR"}
ok = True
for m in re.finditer(r'<text([^>]*)>([^<]*)</text>', svg):
    attrs, text = m.group(1), html.unescape(m.group(2))
    if not re.search(r'data-kind="(name|spouse)"', attrs): continue
    family = html.unescape((re.search(r'font-family="([^"]*)"', attrs) or [None, ""])[1])
    for ch, face in want.items():
        if ch in text and "'" + face + "'" not in family:
            print("no", face, "for", text, "in", family or "(the chart's font)"); ok = False
    if all(ord(c) < 0x590 for c in text) and family:
        print("a Latin, Greek or Cyrillic text left the chart's font:", text, family); ok = False
sys.exit(0 if ok else 1)
EOF

# A latin chart is today's: no text outside code page 437 in its boxes.
"$build/vovoz4-chart" "$work/data" 1 --names latin --svg "$work/latin.svg" || bad "--names latin"
grep -E 'data-kind="(name|spouse)"' "$work/latin.svg" | grep -q 'text-anchor' && bad "--names latin drew a name as written"

# The picture: the PDF at 10 dpi, grey, within a tolerance of the golden
# one (made on purpose: VOVOZ4_UPDATE_GOLDEN=1 writes it).
for width in 18 30; do
  pdftoppm -r 10 -gray "$work/w$width-both.pdf" "$work/small$width"
  golden="$here/golden/written_names_w$width.pgm"
  picture=$(ls "$work"/small$width*.pgm | head -1)
  if [ "${VOVOZ4_UPDATE_GOLDEN:-}" = 1 ]; then cp "$picture" "$golden"; continue; fi
  python3 - "$picture" "$golden" <<'EOF' || bad "the picture at width $width differs from $golden"
import sys
def read(path):
    data = open(path, "rb").read()
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        parts.append(data[pos:end]); pos = end
    return int(parts[1]), int(parts[2]), data[pos + 1:]
w1, h1, a = read(sys.argv[1]); w2, h2, b = read(sys.argv[2])
if abs(w1 - w2) > 1 or abs(h1 - h2) > 1: print("size", w1, h1, "against", w2, h2); sys.exit(1)
w, h = min(w1, w2), min(h1, h2)
diff = sum(abs(a[y * w1 + x] - b[y * w2 + x]) for y in range(h) for x in range(w)) / (w * h)
print("mean difference", round(diff, 2)); sys.exit(0 if diff < 6 else 1)
EOF
done

# The web page: a probe added to a copy says which box the address found
# and what the list of hits says.
page="$work/w18-both.html"
python3 - "$page" "$work/probed.html" <<'EOF'
import sys
page = open(sys.argv[1], encoding="utf-8").read()
probe = """<script>
(function () {
  var b = document.body, hit = document.querySelector('rect.box.hit');
  b.setAttribute('data-t-found', hit ? hit.getAttribute('data-record') : '');
  var none = document.querySelector('#hits li.none');
  b.setAttribute('data-t-none', none ? none.textContent : '');
})();
</script>"""
i = page.rfind("</body>")
open(sys.argv[2], "w", encoding="utf-8").write(page[:i] + probe + page[i:])
EOF
profile=$(mktemp -d)
chromium_dom() {
  local sandbox=""
  [ "$(id -u)" = 0 ] && sandbox=--no-sandbox
  timeout 120 chromium --headless --disable-gpu $sandbox --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$profile" --virtual-time-budget=5000 --window-size=1200,800 \
    --dump-dom "$1" 2>/dev/null
}
# query|record: written, romanised (the file's ROMN), code page 437; case and accents ignored.
while IFS='|' read -r query record; do
  [ -n "$query" ] || continue
  q=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$query")
  dom=$(chromium_dom "file://$work/probed.html#q=$q")
  found=$(printf '%s' "$dom" | grep -o 'data-t-found="[^"]*"' | head -1)
  [ "$found" = "data-t-found=\"$record\"" ] || bad "#q=$query found ${found:-nothing}, not record $record"
done <<'EOF'
ליلى|
ليلى منصور|6
Lyly Mnswr|6
משה|5
Sarah Levi|2
SARAH|2
张磊|9
Lei Zhang|9
Tarō|16
taro yamada|16
Þórður|15
thordur|15
Κυριακή|
Γεώργιος|7
georgios|7
EOF
dom=$(chromium_dom "file://$work/probed.html#q=nobody%20of%20that%20name")
printf '%s' "$dom" | grep -q 'data-t-none="No match"' || bad "#q= of nobody does not say No match"
rm -rf "$profile"

[ $fail = 0 ] && echo "PASS"
exit $fail
