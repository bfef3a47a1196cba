#!/usr/bin/env bash
# Configures (once) and builds into build/: the targets named, or everything (the wallet, the
# development node and the tests) when none is named.
#   scripts/build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build -j"$(nproc)" "${targets[@]}"
