#!/usr/bin/env bash
# Draws the wallet's windows in both colour themes and writes PNG screenshots to
# build/screenshots/ (<theme>-<page>.png), so the look can be checked by eye. The main window's
# pages, the wallet set-up pages (with their error texts), the passphrase, mnemonic-check, data-directory
# and restarting dialogs and the console, About and offline-mining windows are drawn once more in each
# language (<theme>-<lang>-<page>.png).
#   scripts/screenshots.sh [page...]     (all pages when none is named)
# Runs under a virtual X server when xvfb-run is there, else on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$(nproc)" --target korvane-screenshots

out=build/screenshots
mkdir -p "$out"
# Keep the tool away from the user's own settings and data.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

run() {
    if command -v xvfb-run >/dev/null 2>&1; then
        HOME="$home" XDG_RUNTIME_DIR="$home" xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    else
        HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen "$@"
    fi
}

for theme in yellow blue; do
    QT_LOGGING_RULES="*.debug=false" run build/bin/korvane-screenshots --theme "$theme" --out "$out" "$@"
done

# The main window and the dialogs in both languages; the system locale decides the localised application name.
main_pages=()
for page in main-home main-home-balances main-address main-history history-detail seed-create seed-confirm seed-import \
    seed-confirm-error seed-import-refused seed-import-passphrase passphrase-unlock passphrase-change \
    passphrase-decrypt passphrase-caps-lock seed-check address-filled editor-new-receiving editor-new-sending editor-edit-receiving \
    editor-edit-sending receive console about offline-mining change-dir intro closing; do
    if [ $# -eq 0 ] || [[ " $* " == *" $page "* ]]; then
        main_pages+=("$page")
    fi
done
if [ ${#main_pages[@]} -gt 0 ]; then
    for theme in yellow blue; do
        for lang in en zh_CN; do
            locale=$([ "$lang" = en ] && echo en_US.UTF-8 || echo "$lang.UTF-8")
            run env LANG="$locale" LC_ALL="$locale" QT_LOGGING_RULES="*.debug=false" \
                build/bin/korvane-screenshots --theme "$theme" --lang "$lang" --out "$out" "${main_pages[@]}"
        done
    done
fi
