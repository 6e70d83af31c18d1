#!/usr/bin/env bash
# Sets up, builds and starts VOVOZ4 in a demo folder on the bundled demo data.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
vovoz4_install_missing
vovoz4_build "$VOVOZ4_TOP/build"

demo=${VOVOZ4_DEMO_DIR:-$VOVOZ4_TOP/demo-run}
mkdir -p "$demo"
if [ ! -f "$demo/FAMLFILE.DT4" ]; then
  "$VOVOZ4_TOP/build/vovoz4-dt4" "$VOVOZ4_TOP/demo/family.txt" "$demo"
fi
cd "$demo"
export LANG=${LANG:-C.UTF-8}
# Printer output of the demo goes to files in the demo folder unless set.
export VOVOZ4_LPT1=${VOVOZ4_LPT1:-$demo/LPT1.PRN}
export VOVOZ4_LPT2=${VOVOZ4_LPT2:-$demo/LPT2.PRN}
exec "$VOVOZ4_TOP/build/vovoz4"
