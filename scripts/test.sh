#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzzing run of the
# GB18030 conversions, every other test in the ordinary build, then the
# Windows program's tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" build tests packaging windows
# Every build CI makes treats warnings as errors.
ci=()
[ "${CI:-}" = true ] && ci=(-DQQAM_WARNINGS_AS_ERRORS=ON)

# The preset lists tests when they run, not when built: listing runs the
# sanitized binary, whose reports belong to the test run.
sanitized=$root/build-asan
(cd "$root" && cmake --preset asan "${ci[@]}" >/dev/null && cmake --build --preset asan)
echo "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer:"
# The endurance test measures memory, which the sanitizers' bookkeeping swamps.
# GCC 12's leak checker crashes reading the thread-local blocks of libraries
# loaded at run time (a garbage DTLS vector), so those are not scanned for
# roots: only glib keeps memory there, and tests/lsan.supp names it. A case
# that hangs fails the run within a bound rather than holding it for good.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:use_tls=0 timeout 900 "$sanitized/tests/qqam_tests" \
    --gtest_filter=-Endurance.* --gtest_brief=1

fuzz=$sanitized/fuzz
cmake -S "$root/tests/fuzz" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${ci[@]}" >/dev/null
cmake --build "$fuzz" -j2
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
echo "Fuzzing the GB18030 conversions for 20 seconds:"
if ! "$fuzz/qqam_gb18030_fuzz" -max_total_time=20 -print_final_stats=1 "$corpus" >"$fuzz/run.log" 2>&1; then
    tail -n 40 "$fuzz/run.log"
    exit 1
fi
grep -E '^Done|number_of_executed_units|new_units_added' "$fuzz/run.log"
grep -E 'cov: ' "$fuzz/run.log" | tail -n 1

# The ordinary build runs every other test; the cases above do not run twice.
"$root/scripts/build.sh" "$root/build" -DQQAM_BUILD_TESTS=ON
(cd "$root" && ctest --preset default --label-exclude sanitized)

# The Windows program, cross-built, with its unit tests and the tests of it
# under Wine, each in a fresh Wine prefix on a private display.
echo "The Windows program under Wine:"
"$root/scripts/build-windows.sh" "$root/build-windows" >/dev/null
cd "$root"
ctest --preset windows
