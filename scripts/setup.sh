#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12) when it is missing,
# then configures and builds. Sourced by demo.sh and run-tests.sh.
set -euo pipefail

VOVOZ4_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

vovoz4_install_missing() {
  local need=()
  command -v g++ >/dev/null || need+=(g++)
  command -v cmake >/dev/null || need+=(cmake)
  command -v make >/dev/null || need+=(make)
  command -v tmux >/dev/null || need+=(tmux)
  # The screen-image check runs tools/encode_images.py.
  command -v python3 >/dev/null || need+=(python3)
  [ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  [ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
  [ -f /usr/include/png.h ] || need+=(libpng-dev)
  command -v pkg-config >/dev/null || need+=(pkg-config)
  [ -f /usr/include/cairo/cairo-pdf.h ] || need+=(libcairo2-dev)
  [ -f /usr/include/fontconfig/fontconfig.h ] || need+=(libfontconfig-dev)
  [ -f /usr/include/pango-1.0/pango/pangocairo.h ] || need+=(libpango1.0-dev)
  # Fallback fonts for the characters the chart's font lacks.
  [ -f /usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf ] || need+=(fonts-noto-core)
  # Han, Kana and Hangul names as written.
  [ -f /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc ] || need+=(fonts-noto-cjk)
  command -v fc-match >/dev/null || need+=(fontconfig)
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || need+=(fonts-dejavu-core)
  # The tests read the PDF, SVG and web forms back with these.
  command -v pdftotext >/dev/null || need+=(poppler-utils)
  command -v xmllint >/dev/null || need+=(libxml2-utils)
  command -v chromium >/dev/null || need+=(chromium)
  # A peer genealogy program reads the exported GEDCOM back.
  command -v gramps >/dev/null || need+=(gramps)
  # The family-tree page's engine is built with emscripten; its checks run
  # in node and chromium.
  command -v emcmake >/dev/null || need+=(emscripten)
  command -v node >/dev/null || need+=(nodejs)
  # The page is opened in Firefox too, driven over WebDriver BiDi: a
  # WebSocket, node's own or Debian's ws module.
  command -v firefox-esr >/dev/null || need+=(firefox-esr)
  [ -d /usr/share/nodejs/ws ] || need+=(node-ws)
  [ -f /usr/include/unicode/translit.h ] || need+=(libicu-dev)
  [ -f /usr/include/zip.h ] || need+=(libzip-dev)
  # Manual pages and the Debian package (cpack's shlibdeps needs file).
  command -v scdoc >/dev/null || need+=(scdoc)
  command -v man >/dev/null || need+=(man-db)
  command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
  command -v file >/dev/null || need+=(file)
  # The install test checks the package with lintian.
  command -v lintian >/dev/null || need+=(lintian)
  # The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
  command -v clang++ >/dev/null || need+=(clang)
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
  locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$' || need+=(locales)
  if [ ${#need[@]} -gt 0 ]; then
    echo "Installing: ${need[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}"
  fi
}

# vovoz4_build DIR [cmake options...]
vovoz4_build() {
  local dir=$1
  shift
  cmake -S "$VOVOZ4_TOP" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}
