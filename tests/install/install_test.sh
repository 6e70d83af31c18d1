#!/usr/bin/env bash
# The Debian package, built by scripts/package.sh in BUILD_DIR/package and
# installed into a fresh folder:
# lintian's verdict, its files, dependencies, description and copyright file,
# every installed command's --version, --help and usage error, the options of
# each --help in the manual page (which renders without warnings or markup
# left over) and in the bash completion, the demo chart drawn by the
# installed vovoz4-chart outside the checkout, the same files from
# `cmake --install`, and the removal.
#
#   tests/install/install_test.sh BUILD_DIR
set -uo pipefail

build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- The package.
pkgbuild=$build/package
if ! bash "$src/scripts/package.sh" "$pkgbuild" >"$work/package.log" 2>&1; then
  cat "$work/package.log" >&2
  echo "FAIL: scripts/package.sh" >&2
  exit 1
fi
version=$(sed -n 's/^#define VOVOZ4_VERSION "\(.*\)"$/\1/p' "$pkgbuild/generated/vovoz4_version.h")
mapfile -t commands <"$pkgbuild/installed-commands.txt"
[ -n "$version" ] && [ ${#commands[@]} -gt 0 ] || { echo "FAIL: $pkgbuild is not a configured build" >&2; exit 1; }
# The package's version is the project's with the Debian revision of the
# changelog's first entry.
debversion=$(dpkg-parsechangelog -l "$src/packaging/changelog" -S Version)
[[ $debversion == "$version"-* ]] || fail "packaging/changelog starts with $debversion, not $version-REVISION"
deb=$pkgbuild/vovoz4_${debversion}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { cat "$work/package.log" >&2; echo "FAIL: no $deb" >&2; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -I "$deb" >"$work/info"
depends=$(sed -n 's/^ Depends: //p' "$work/info")
echo "depends: $depends"
# The shared libraries behind the drawings and the importer, found by
# dpkg-shlibdeps (ICU's package is named for its version).
for lib in 'libc6 ' 'libstdc++6 ' 'libcairo2 ' 'libfontconfig1 ' 'libicu[0-9]* '; do
  # shellcheck disable=SC2053
  [[ " $depends" == *" "$lib* ]] || fail "Depends lacks ${lib% }: $depends"
done
grep -q '^ Package: vovoz4$' "$work/info" || fail "package name"
grep -q "^ Version: $debversion\$" "$work/info" || fail "package version"
# The long description names every command, the demo data set and the
# manual pages.
description=$(sed -n '/^ Description:/,/^ [A-Z][A-Za-z-]*:/p' "$work/info")
for word in "${commands[@]}" /usr/share/vovoz4/demo 'manual page'; do
  grep -qE -- "(^|[^a-z0-9-])$word([^a-z0-9-]|\$)" <<<"$description" || fail "the description does not name $word"
done

# lintian finds no error and no warning (overrides, each with its reason,
# in packaging/lintian-overrides).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { grep -v '^running with root privileges' "$work/lintian.log" >&2; fail "lintian"; }
else
  fail "lintian is not installed (apt-get install lintian)"
fi
if command -v apt-get >/dev/null; then
  apt-get install -s "$deb" >"$work/apt.log" 2>&1 && grep -q '^Inst vovoz4 ' "$work/apt.log" ||
    { cat "$work/apt.log" >&2; fail "apt-get cannot install the package"; }
fi

# --- Installed into a fresh folder: with dpkg and a database of its own when
# dpkg may write files as root, else unpacked.
sys=$work/sys
mkdir -p "$sys/var/lib/dpkg/info" "$sys/var/lib/dpkg/updates"
touch "$sys/var/lib/dpkg/status"
# dpkg wants ldconfig and start-stop-daemon on the PATH, even for a folder.
dpkg_here() { PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$sys" --force-depends --force-script-chrootless "$@"; }
if [ "$(id -u)" -eq 0 ]; then
  dpkg_here -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
  installed_by_dpkg=1
else
  dpkg-deb -x "$deb" "$sys"
  installed_by_dpkg=0
fi
usr=$sys/usr

expected=()
for cmd in "${commands[@]}"; do
  expected+=("bin/$cmd" "share/man/man1/$cmd.1.gz" "share/bash-completion/completions/$cmd")
done
for f in FAMLFILE MARRFILE ALPHFILE MESSFILE LOCATEFL; do expected+=("share/vovoz4/demo/$f.DT4"); done
expected+=(share/vovoz4/family.txt share/doc/vovoz4/README.md share/doc/vovoz4/copyright)
expected+=(share/doc/vovoz4/changelog.Debian.gz share/lintian/overrides/vovoz4)
# The painter module, in the package's private library folder.
expected+=("$(cat "$pkgbuild/installed-painter.txt")")
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
(cd "$usr" && find . -type f | sed 's|^\./||' | sort) >"$work/packaged"
diff -u "$work/expected" "$work/packaged" >&2 || fail "the package's files differ from the expected ones"

# The copyright file is machine-readable, gives the project's licence and
# names every library the package depends on besides the C and C++ runtime.
copyright=$usr/share/doc/vovoz4/copyright
if [ -f "$copyright" ]; then
  head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright: not format 1.0"
  grep -q '^License: Expat$' "$copyright" && grep -q '^Copyright: 2027 The VOVOZ4 developers$' "$copyright" ||
    fail "copyright: no Expat licence of The VOVOZ4 developers"
  cmp -s <(sed -n '/^ Permission is hereby granted/,$p' "$copyright" | sed -e 's/^ //' -e 's/^\.$//' | tr -s ' \n' ' ') \
    <(sed -n '/^Permission is hereby granted/,$p' "$src/LICENSE" | tr -s ' \n' ' ') || fail "copyright: the licence text is not LICENSE's"
  for dep in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends"); do
    case $dep in libc6 | libgcc-s1 | libstdc++6) continue ;; esac
    grep -qE -- "[( ]$dep[,)]" "$copyright" || fail "copyright does not name $dep"
  done
fi

# Nothing installed names the checkout or the build folder, so nothing can
# read from them at run time.
for dir in "$src" "$build"; do
  named=$(grep -rlF -- "$dir" "$usr")
  [ -z "$named" ] || fail "installed files name $dir: $named"
done

# cmake --install puts the same files under any prefix.
cmake --install "$pkgbuild" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
(cd "$work/prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/prefixed"
diff -u "$work/packaged" "$work/prefixed" >&2 || fail "cmake --install differs from the package"

# --- Each command, run from a folder outside the checkout with a bare
# environment.
mkdir -p "$work/elsewhere"
run() {
  (cd "$work/elsewhere" && env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$work" LANG=C.UTF-8 "$@")
}
# The options a help text names: -o, --name (not the dashes inside words).
options_in() { grep -oE -- '(^|[][ ,|(])--?[A-Za-z][A-Za-z0-9-]*' | sed 's/^[][ ,|(]//' | sort -u; }
# A manual page as plain text: roff's \- and font changes undone.
page_text() { zcat "$1" | sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\(..//g'; }
# The asterisks and underscores a page shows as text, as "ASTERISKS UNDERSCORES".
# An underscore inside an upper-case name (VOVOZ4_DRIVE_C) is the name's
# own and not counted.
rendered_marks() {
  perl -0777 -ne 's/(?<=[A-Z0-9])_(?=[A-Z0-9])//g; printf "%d %d\n", tr/*//, tr/_//'
}
# The asterisks and underscores an scdoc source means as text: escaped
# (\* or \_) outside a literal block, any inside one (between ``` lines).
source_literal_marks() {
  perl -ne 'if (/^\s*```\s*$/) { $lit = !$lit; next }
    if ($lit) { s/(?<=[A-Z0-9])_(?=[A-Z0-9])//g; $a += tr/*//; $u += tr/_//; next }
    while (/\\(.)/g) { $a++ if $1 eq "*"; $u++ if $1 eq "_" }
    END { printf "%d %d\n", $a, $u }'
}

for cmd in "${commands[@]}"; do
  [ -x "$usr/bin/$cmd" ] || { fail "$cmd is not installed"; continue; }
  out=$(run "$cmd" --version 2>"$work/err"); rc=$?
  [ $rc -eq 0 ] && [ ! -s "$work/err" ] || fail "$cmd --version: status $rc, $(cat "$work/err")"
  [[ $(sed -n 1p <<<"$out") =~ ^$cmd\ \(VOVOZ4\)\ $version(,\ git\ [0-9a-f]+)?$ ]] &&
    [[ $(sed -n 2p <<<"$out") == "Copyright (c) 2027 The VOVOZ4 developers" ]] && [[ $out == *"MIT licence"* ]] ||
    fail "$cmd --version says: $out"

  run "$cmd" --help >"$work/help" 2>"$work/err"; rc=$?
  [ $rc -eq 0 ] && [ ! -s "$work/err" ] || fail "$cmd --help: status $rc, $(cat "$work/err")"
  [[ $(head -1 "$work/help") == "usage: $cmd"* ]] || fail "$cmd --help does not start with its usage"
  # Every option of the usage has a line of its own in the help.
  described=$(grep -E '^  -' "$work/help" | options_in)
  for opt in $(sed '/^$/q' "$work/help" | options_in); do
    grep -qx -- "$opt" <<<"$described" || fail "$cmd --help does not describe $opt"
  done

  run "$cmd" --no-such-option >"$work/out" 2>"$work/err"; rc=$?
  [ $rc -eq 2 ] || fail "$cmd --no-such-option: status $rc"
  [ ! -s "$work/out" ] || fail "$cmd --no-such-option writes to standard output"
  [[ $(sed -n 1p "$work/err") == "$cmd: unknown option --no-such-option" ]] || fail "$cmd error line: $(sed -n 1p "$work/err")"
  [[ $(sed -n 2p "$work/err") == "usage: $cmd"* ]] || fail "$cmd error: no usage after the message"

  page=$usr/share/man/man1/$cmd.1.gz
  if [ -f "$page" ]; then
    page_text "$page" >"$work/page"
    grep -q "^\.TH \"$cmd\" \"1\"" "$work/page" || fail "$cmd.1 is not the page of $cmd"
    for opt in $(options_in <"$work/help"); do
      grep -qE -- "(^|[^A-Za-z0-9-])$opt([^A-Za-z0-9-]|\$)" "$work/page" || fail "$cmd.1 does not describe $opt"
    done
    if command -v man >/dev/null; then
      MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/rendered" 2>"$work/err"
      [ ! -s "$work/err" ] || fail "$cmd.1: $(cat "$work/err")"
      # The emphasis marks left as text: as many asterisks and underscores as
      # the source means literally.
      source_marks=$(source_literal_marks <"$src/docs/man/$cmd.1.scd")
      rendered_marks=$(rendered_marks <"$work/rendered")
      [ "$rendered_marks" = "$source_marks" ] ||
        fail "$cmd.1 shows markup (asterisks and underscores: $rendered_marks shown, $source_marks meant): $(grep -n '[*]\|_' "$work/rendered" | head -5)"
    fi
  fi

  # The completion offers every option of the help.
  completion=$usr/share/bash-completion/completions/$cmd
  if [ -f "$completion" ]; then
    offered=$(run bash -c 'source "$1"; COMP_WORDS=("$2" -); COMP_CWORD=1; _vovoz4; printf "%s\n" "${COMPREPLY[@]}"' \
      - "$completion" "$cmd" | sort -u)
    for opt in $(options_in <"$work/help"); do
      grep -qx -- "$opt" <<<"$offered" || fail "completion of $cmd does not offer $opt"
    done
  fi
done

# The completion offers the values of the options with a fixed set: the
# words before the cursor, and a value that must be among those offered
# ("=" is a word of its own, as bash splits "--orientation=").
while IFS='|' read -r words want; do
  read -ra line <<<"$words"
  cmd=${line[0]}
  completion=$usr/share/bash-completion/completions/$cmd
  [ -f "$completion" ] || { fail "no completion for $cmd"; continue; }
  run bash -c 'source "$1"; complete -p "$2"' - "$completion" "$cmd" | grep -q -- '-F _vovoz4' ||
    fail "complete -p $cmd does not name the completion function"
  offered=$(run bash -c 'source "$1"; shift; COMP_WORDS=("$@" ""); COMP_CWORD=$#; _vovoz4; printf "%s\n" "${COMPREPLY[@]}"' \
    - "$completion" "${line[@]}")
  grep -qx -- "$want" <<<"$offered" || fail "completion of '$words ' offers $(tr '\n' ' ' <<<"$offered")not $want"
done <<'EOF_CASES'
vovoz4-chart x 1 --paper|A4
vovoz4-chart x 1 --orientation =|landscape
vovoz4-chart x 1 --generations|6
vovoz4-chart x 1 --pages|W
vovoz4-chart x 1 --landscape|4
vovoz4-chart x 1 --landscape 2 --lpi|8
vovoz4-chart x 1 --sideways --letters|3
vovoz4-export --gedcom|5.5.1
EOF_CASES

# --- The demo family, drawn by the installed command outside the checkout,
# gives the same bytes as the build's command on the build's data.
demo=$usr/share/vovoz4/demo
if run vovoz4-chart "$demo" 40 >"$work/installed.txt" 2>"$work/err"; then
  (cd "$work/elsewhere" && "$build/vovoz4-chart" "$build/demo-data" 40) >"$work/built.txt"
  cmp -s "$work/installed.txt" "$work/built.txt" || fail "the installed demo chart differs from the build's"
  run vovoz4-chart "$demo" 40 --utf8 >"$work/utf8.txt"
  grep -q 'T\. WHITFIELD' "$work/utf8.txt" && grep -q 'Eleanor Ashby' "$work/utf8.txt" ||
    fail "the demo chart lacks its couple"
  run vovoz4-chart "$demo" 40 --svg chart.svg --pdf chart.pdf 2>"$work/err" || fail "vector demo chart: $(cat "$work/err")"
  grep -q '<svg' "$work/elsewhere/chart.svg" || fail "the demo chart's SVG is not one"
  [ "$(head -c 5 "$work/elsewhere/chart.pdf")" = "%PDF-" ] || fail "the demo chart's PDF is not one"
  # cairo, Pango and fontconfig are the installed painter module's, loaded
  # for PDF and PNG only.
  run vovoz4-chart "$demo" 40 --png chart.png 2>"$work/err" || fail "PNG demo chart: $(cat "$work/err")"
  [ "$(head -c 4 "$work/elsewhere/chart.png" | tail -c 3)" = "PNG" ] || fail "the demo chart's PNG is not one"
  for cmd in "${commands[@]}"; do
    case $cmd in vovoz4-print | vovoz4-preview) continue ;; esac
    linked=$(ldd "$usr/bin/$cmd" | grep -oE 'lib(cairo|pango[a-z0-9]*|fontconfig|png16)[^ ]*' | tr '\n' ' ')
    [ -z "$linked" ] || fail "$cmd links the painter's libraries: $linked"
  done
else
  fail "vovoz4-chart on the installed demo: $(cat "$work/err")"
fi
# The installed family text gives the installed data set.
run vovoz4-dt4 "$usr/share/vovoz4/family.txt" "$work/demo2" >/dev/null || fail "vovoz4-dt4 on family.txt"
for f in "$demo"/*.DT4; do
  cmp -s "$f" "$work/demo2/$(basename "$f")" || fail "$(basename "$f") differs from family.txt's"
done

# --- Removed again.
if [ $installed_by_dpkg -eq 1 ]; then
  dpkg_here -r vovoz4 >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r"; }
  left=$(cd "$sys" && find usr -type f 2>/dev/null)
  [ -z "$left" ] || fail "dpkg -r left: $left"
fi

if [ $failures -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "install test passed (${#commands[@]} commands)"
