#!/usr/bin/env bash
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs them; any finding fails the run. Tests that start the wallet or the node as processes
# stay in the main run, which keeps this pass short on a two-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."
UNIT_TESTS=(
    tst_language tst_translations tst_base58 tst_coinunits tst_guiutil tst_platformstyle
    tst_coinamountfield tst_images tst_connector tst_styleconfig tst_locale_zh_CN tst_basefuntion
    tst_statusbarrules tst_statusbarthread tst_walletsendrules tst_ticketbalancethread tst_statusbarui
    tst_walletsendui tst_watchdog tst_qtdisplaychoice
)
if [ ! -f build-asan/CMakeCache.txt ]; then
    # Unoptimised and without debug information: the shortest build; the sanitizers need no more.
    cmake -S . -B build-asan -DKORVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0 -g0"
fi
cmake --build build-asan -j"$(nproc)" --target "${UNIT_TESTS[@]}"
# Leak checking is off: Qt's plugins and font cache hold memory until exit by design.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
regex="^($(IFS='|'; echo "${UNIT_TESTS[*]}")|tst_locale_.*)\$"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -R "$regex"
