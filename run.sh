#!/usr/bin/env bash
# Installs what is missing, builds the wallet, its node and the node's client (not the tests), and
# starts the wallet (which starts its node from build/bin).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
bash scripts/build.sh korvane-qt korvane korvane-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the wallet under a virtual X server (xvfb-run)." >&2
    exec xvfb-run -a build/bin/korvane-qt "$@"
fi
exec build/bin/korvane-qt "$@"
