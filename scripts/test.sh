#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, runs every test under Xvfb.
# With --release the same suite runs on a Release build in build-rel/, as a player's program is optimised and
# allocates without the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh

build=$root/build-tests
options=(-DCMAKE_BUILD_TYPE=Debug -DNEKTARU_SANITIZE=ON)
if [[ "${1:-}" == --release ]]; then
  build=$root/build-rel
  options=(-DCMAKE_BUILD_TYPE=Release)
fi
cmake -S . -B "$build" "${options[@]}" -DNEKTARU_BIN_DIR="$build/Bin"
cmake --build "$build" -j"$(nproc)"

HOME=$(mktemp -d)
export HOME ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0
# Every test must run here: one that skipped (no display, say) fails the run.
export NEKTARU_NO_SKIPS=1
# Without -noreset the server resets whenever its last client leaves, and a window opened meanwhile finds no
# display: a test that closes one window and opens the next would fail now and then.
xvfb-run -a -s "-screen 0 1280x800x24 -noreset" ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
