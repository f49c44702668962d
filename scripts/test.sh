#!/usr/bin/env bash
# Builds Pemmo with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Installs whatever Debian packages are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
