#!/usr/bin/env bash
# Builds Pemmo with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# checks that the optimised build compiles.
# Installs whatever Debian packages are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
# The optimised build that scripts/run.sh starts must compile too (it sees other warnings).
cmake --preset release >/dev/null
cmake --build --preset release
