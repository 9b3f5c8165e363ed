#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the in-process suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzzing run of
# the GB18030 conversions, the programs' own tests in the ordinary build, then
# the Windows program's tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# The builds start once their own packages are in; the displays, the browser,
# Wine and mingw-w64 install meanwhile, mostly waiting on the network.
"$root/scripts/setup.sh" build test-build
"$root/scripts/setup.sh" tests packaging windows >"$logs/setup" 2>&1 &
setup=$!
rest_installed() {
    wait "$setup" || { cat "$logs/setup"; echo "installing the test packages failed" >&2; exit 1; }
    cat "$logs/setup"
}

# Every build CI makes treats warnings as errors.
ci=()
[ "${CI:-}" = true ] && ci=(-DQQAM_WARNINGS_AS_ERRORS=ON)

# The preset lists tests when they run, not when built: listing runs the
# sanitized binary, whose reports belong to the test run.
# The sanitizers' reports need only functions and lines: line tables (-g1)
# compile faster than full debugging information.
sanitized=$root/build-asan
(cd "$root" && cmake --preset asan "${ci[@]}" -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null && cmake --build --preset asan)
echo "The in-process suite under AddressSanitizer and UndefinedBehaviorSanitizer:"
# GCC 12's leak checker crashes reading the thread-local blocks of libraries
# loaded at run time (a garbage DTLS vector), so those are not scanned for
# roots: only glib keeps memory there, and tests/lsan.supp names it. The cases
# that kill savers are the slowest, so they run beside all the others, one
# process for each core; a case that hangs fails the run within a bound rather
# than holding it for good.
slow=$(cat "$sanitized/tests/slow_cases.filter")
halves=()
for filter in "$slow" "-$slow"; do
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:use_tls=0:print_suppressions=0 \
        timeout 900 "$sanitized/tests/qqam_tests" --gtest_filter="$filter" --gtest_brief=1 >"$logs/half${#halves[@]}" 2>&1 &
    halves+=($!)
done
failed=0
for half in 0 1; do
    wait "${halves[half]}" || failed=1
    cat "$logs/half$half"
done
[ $failed -eq 0 ] || exit 1
# The same suite under other settings: a scaled screen, other languages.
(cd "$root" && ctest --preset asan-settings)

# The ordinary build runs the programs' own tests; the in-process suite above
# does not run again. Lines are all its debugging information needs too.
"$root/scripts/build.sh" "$root/build" -DQQAM_BUILD_TESTS=ON -DQQAM_UNIT_TESTS=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
rest_installed

# The ordinary tests spend much of their time waiting on X and the browser,
# and the Windows ones on Wine: the Windows program builds during the first,
# the fuzz target builds and runs during the second, on what processor time
# the tests leave. The fuzzing is a fixed number of runs (about twenty
# seconds' worth on one core), so the processor it gets changes when it ends,
# not how much it tries.
lowest_priority() { renice -n 19 -p "$BASHPID" >/dev/null; }
(lowest_priority && "$root/scripts/build-windows.sh" "$root/build-windows") >"$logs/windows" 2>&1 &
windows=$!
(cd "$root" && ctest --preset default) || failed=1
wait "$windows" || { cat "$logs/windows"; failed=1; }
[ $failed -eq 0 ] || exit 1

mkdir "$logs/corpus"
(
    lowest_priority
    fuzz=$sanitized/fuzz
    cmake -S "$root/tests/fuzz" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${ci[@]}" >/dev/null
    cmake --build "$fuzz" -j2
    "$fuzz/qqam_gb18030_fuzz" -runs=300000 -max_total_time=600 -print_final_stats=1 "$logs/corpus" \
        >"$fuzz/run.log" 2>&1 || { tail -n 40 "$fuzz/run.log"; exit 1; }
    echo "Fuzzing the GB18030 conversions, 300,000 runs:"
    grep -E '^Done|number_of_executed_units|new_units_added' "$fuzz/run.log"
    grep -E 'cov: ' "$fuzz/run.log" | tail -n 1
) >"$logs/fuzz" 2>&1 &
fuzzing=$!

# The Windows program's unit tests and the tests of it under Wine, each in a
# fresh Wine prefix on a private display.
echo "The Windows program under Wine:"
(cd "$root" && ctest --preset windows) || failed=1
wait "$fuzzing" || failed=1
cat "$logs/fuzz"
[ $failed -eq 0 ]
