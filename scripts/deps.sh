#!/usr/bin/env bash
# Installs the Debian packages the wallet needs to build, run and test, when any is missing.
# Sourced by run.sh and test.sh; a warm machine skips apt-get entirely.
set -euo pipefail

KORVANE_PACKAGES=(
    g++ make cmake pkg-config
    qtbase5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev libqt5sql5-sqlite
    libqrencode-dev libssl-dev libxcb1-dev
    procps xvfb xauth openbox x11-utils
    clang libclang-rt-14-dev
    fonts-droid-fallback qttranslations5-l10n
)

missing=()
for pkg in "${KORVANE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "These packages are missing; run as root or install them: ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
