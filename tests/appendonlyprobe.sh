#!/bin/sh
# The commit-failure cases that make a file append-only (chattr +a) skip themselves where that
# cannot be done; their output is not in a passing run's log. This entry is, as "Skipped", so a
# log shows when they did not run. The file-size-limit cases run everywhere.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/appendonly.XXXXXX") || exit 1
probe="$dir/probe"
: >"$probe"
if chattr +a "$probe" 2>/dev/null && lsattr -d "$probe" | cut -d' ' -f1 | grep -q a; then
    echo "chattr +a works in ${TMPDIR:-/tmp}: the append-only cases run"
    rc=0
else
    echo "chattr +a is not available in ${TMPDIR:-/tmp} (it needs root with CAP_LINUX_IMMUTABLE and a" \
         "file system that keeps the attribute): the append-only commit-failure cases are skipped"
    rc=77
fi
chattr -a "$probe" 2>/dev/null
rm -rf "$dir"
exit "$rc"
