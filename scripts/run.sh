#!/usr/bin/env bash
# Builds Pemmo optimised and starts it in a window; arguments go to the game (try --help).
# Installs whatever Debian packages are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pemmo
exec build/release/src/app/pemmo "$@"
