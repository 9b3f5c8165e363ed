#!/usr/bin/env bash
# A few of the in-process cases write nothing on standard error without
# XDG_RUNTIME_DIR, which a bare session or a service may lack: whatever Qt or
# the runtime would say there reaches every user's terminal.
# Usage: quiet_test.sh UNIT_TESTS
set -euo pipefail
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen "$1" --gtest_filter='StartWindow.*:HeartWindow.*:Export.*' \
    >/dev/null 2>"$errors"
if [ -s "$errors" ]; then
    echo "the in-process cases wrote on standard error:" >&2
    cat "$errors" >&2
    exit 1
fi
