#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer)
# into build-fuzz/ and runs each over its seed corpus for a fixed number of runs.
#   scripts/fuzz.sh                 # every target, KORVANE_FUZZ_RUNS runs each (default 20000;
#                                   # windows, which drives whole windows, KORVANE_FUZZ_WINDOWS_RUNS, 3000)
#   scripts/fuzz.sh address 600     # one target for 600 seconds, for a longer search
# New inputs go to build-fuzz/corpus/<target>; a crash leaves its input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -f build-fuzz/CMakeCache.txt ]; then
    cmake -S . -B build-fuzz >/dev/null # picks up targets added since
else
    # Lightly optimised and without debug information: a short build that still finds bugs fast.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORVANE_FUZZ=ON -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g0"
fi
targets=(${1:-$(sed -n 's/^set(KORVANE_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt)})
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
    work=build-fuzz/corpus/$target
    mkdir -p "$work"
    if [ -n "${2:-}" ]; then
        limit=(-max_total_time="$2")
    else
        if [ "$target" = windows ]; then
            limit=(-runs="${KORVANE_FUZZ_WINDOWS_RUNS:-3000}")
        else
            limit=(-runs="${KORVANE_FUZZ_RUNS:-20000}")
        fi
    fi
    echo "fuzz_$target: ${limit[*]}"
    log=build-fuzz/fuzz_$target.log
    if ! (cd build-fuzz && "bin/fuzz_$target" "${limit[@]}" -max_len=4096 \
        "corpus/$target" "../fuzz/corpus/$target") >"$log" 2>&1; then
        cat "$log"
        echo "fuzz_$target failed; its input is in build-fuzz/ (add it to fuzz/corpus/$target once fixed)" >&2
        exit 1
    fi
    grep -m1 "^Done" "$log" || tail -n 1 "$log"
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
