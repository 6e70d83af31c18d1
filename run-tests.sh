#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, browser and end-to-end tests on
# a normal build, then the unit and browser tests again on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target
# for a short run
# (scripts/fuzz.sh, FUZZ_SECONDS=0 skips it). Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
vovoz4_install_missing

vovoz4_build "$VOVOZ4_TOP/build"
(cd "$VOVOZ4_TOP/build" && ctest --output-on-failure -j"$(nproc)")

vovoz4_build "$VOVOZ4_TOP/build-asan" -DVOVOZ4_SANITIZE=ON -DVOVOZ4_BENCH=OFF
(cd "$VOVOZ4_TOP/build-asan" && ctest --output-on-failure -L 'unit|browser' -j"$(nproc)")
if [ "${FUZZ_SECONDS:-30}" != 0 ]; then
  bash "$VOVOZ4_TOP/scripts/fuzz.sh"
fi
echo "All tests passed."
