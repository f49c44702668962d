#!/usr/bin/env bash
# A long monkey run: random gestures into the game with checks after every frame.
#   scripts/monkey.sh [--events N] [--seed S] [--scene NAME|all] [--window WxH] [--sanitize] [--trace]
# A million gestures from "StartUp" by default, in the optimised build; --sanitize builds and
# runs it with AddressSanitizer and UndefinedBehaviorSanitizer instead (about six times slower).
# A failure prints the command that replays it. Installs whatever Debian packages are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
args=()
for arg in "$@"; do
  if [[ "$arg" == --sanitize ]]; then
    preset=debug
  else
    args+=("$arg")
  fi
done
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target pemmo-monkey
exec "build/$preset/tests/monkey/pemmo-monkey" "${args[@]}"
