#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs them all with ctest
# (unit, widget, end-to-end and format checks). Exits non-zero when any test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-tests" -DBUILD_TESTING=ON >/dev/null
cmake --build "$root/build-tests" -j"$(nproc)"
cd "$root/build-tests"
ctest --output-on-failure -j"$(nproc)" --timeout 600
