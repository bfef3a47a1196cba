#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with ctest; then builds the
# unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and
# runs them, and runs every fuzz target for a fixed number of runs (build-fuzz/).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/sanitize.sh
bash scripts/fuzz.sh
