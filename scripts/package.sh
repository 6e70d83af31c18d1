#!/usr/bin/env bash
# Builds the Debian package: bash scripts/package.sh [DIR]
#
# DIR (default build-package) is a build of its own in which cairo, ICU and
# the C++ runtime are the system's shared libraries, so that the package
# depends on their packages (found by dpkg-shlibdeps) instead of carrying
# copies: the developer build links them statically for a faster start.
# Only what the package installs is built. Prints the package's path.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
vovoz4_install_missing >&2

dir=$(realpath -m -- "${1:-$VOVOZ4_TOP/build-package}")
# Debian's build flags with all its hardening (stack protector, checked C
# library calls, relocations read-only and bound at start), as lintian
# expects of a package; source paths are written relative to the checkout.
cd "$VOVOZ4_TOP"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$VOVOZ4_TOP" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOVOZ4_STATIC_LIBS=OFF \
  -DVOVOZ4_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
mapfile -t commands <"$dir/installed-commands.txt"
cmake --build "$dir" -j"$(nproc)" --target "${commands[@]}" man_pages demo_data changelog bash_completion >/dev/null
rm -f "$dir"/vovoz4_*.deb
(cd "$dir" && cpack >/dev/null)
ls "$dir"/vovoz4_*.deb
