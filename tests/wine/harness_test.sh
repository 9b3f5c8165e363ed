#!/usr/bin/env bash
# harness_test.sh PROBE: the harness hands back the program's exit code, and
# its prefix gives the Song and Kai faces their AR PL stand-ins (the probe
# exits with its argument only then, with 100 and more otherwise).
set -euo pipefail
status=0
"$(dirname "$0")/run_in_wine.sh" "$1" 7 || status=$?
echo "exit code: $status"
[ "$status" -eq 7 ]
