#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang-14, ASan + UBSan) and runs each of them for
# SECONDS (default 30). Every target runs even after one fails; the script fails when any target
# found a crash, a sanitizer report, a leak or a timeout, and names the input that shows it.
# Usage: scripts/fuzz.sh [SECONDS]
# Under build-fuzz/fuzz-runs/: corpus/TARGET (grows from run to run), crashes/TARGET, TARGET.log.
# Reproduce a finding with: QT_QPA_PLATFORM=offscreen build-fuzz/bin/TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 1; }

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=build-fuzz/bin
runs=build-fuzz/fuzz-runs
"$bin/inkvale_fuzz_seeds" "$runs/seeds/PngReaderFuzz"

export QT_QPA_PLATFORM=offscreen
# The targets' temporary folders, left behind by a target that crashed, stay in one place: in
# memory where there is a memory file system, since the replay target's store flushes its files.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm/inkvale-fuzz-$(id -u)
else
    export TMPDIR=$PWD/$runs/tmp
fi
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0

failed=()
for source in fuzz/*Fuzz.cpp; do
    target=$(basename "$source" .cpp)
    corpus=$runs/corpus/$target
    crashes=$runs/crashes/$target
    mkdir -p "$corpus" "$crashes"
    inputs=("$corpus")
    for seeds in "fuzz/corpus/$target" "$runs/seeds/$target"; do
        [ -d "$seeds" ] && inputs+=("$seeds")
    done
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$crashes/")
    [ -f "fuzz/dict/$target.dict" ] && options+=(-dict="fuzz/dict/$target.dict")

    echo "== $target for ${seconds}s"
    if "$bin/$target" "${options[@]}" "${inputs[@]}" >"$runs/$target.log" 2>&1; then
        grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+.*DONE' "$runs/$target.log" || true
    else
        tail -n 40 "$runs/$target.log"
        echo "== $target FAILED; the input is in $crashes/, the whole log in $runs/$target.log"
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing found nothing in ${seconds}s per target"
