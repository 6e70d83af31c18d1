#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build-fuzz) and runs each
# on a copy of its seed corpus (fuzz/corpus/TARGET), all at once, for
# FUZZ_SECONDS seconds each (default 30). Fails when a target finds a crash,
# a leak, a hang or a broken contract; its log and the input are kept in
# build-fuzz/runs/TARGET.
#
#   bash scripts/fuzz.sh                 # every target, 30 s
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh gedcom whole_program
set -euo pipefail
source "$(dirname "$0")/setup.sh"
vovoz4_install_missing

build="$VOVOZ4_TOP/build-fuzz"
CC=clang CXX=clang++ cmake -S "$VOVOZ4_TOP" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVOVOZ4_FUZZ=ON -DVOVOZ4_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_targets

seconds=${FUZZ_SECONDS:-30}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$VOVOZ4_TOP"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

declare -A pids
for t in "${targets[@]}"; do
  run="$build/runs/$t"
  rm -rf "$run"
  mkdir -p "$run/corpus"
  cp "$VOVOZ4_TOP/fuzz/corpus/$t/"* "$run/corpus/"
  max_len=""
  case "$t" in
    whole_program) max_len="-max_len=4000" ;;
    chart_pipeline) max_len="-max_len=40000" ;;
  esac
  # The targets change into a run folder of their own: every path is absolute.
  "$build/${t}_fuzz" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$run/" $max_len "$run/corpus" > "$run/log.txt" 2>&1 &
  pids[$t]=$!
done

status=0
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    runs=$(grep -m1 'stat::number_of_executed_units' "$build/runs/$t/log.txt" | awk '{print $2}')
    cov=$(grep -E '^#[0-9]+' "$build/runs/$t/log.txt" | tail -n 1 | grep -o 'cov: [0-9]*' || true)
    echo "fuzz $t: ${runs:-?} runs, ${cov:-cov: ?}"
  else
    echo "fuzz $t: FAILED, see $build/runs/$t/log.txt" >&2
    grep -E 'ERROR|contract broken|SUMMARY' "$build/runs/$t/log.txt" | head -n 5 >&2 || true
    status=1
  fi
done
exit $status
