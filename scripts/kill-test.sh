#!/usr/bin/env bash
# kill -9 against the sticker store, at length: a child awards and saves stickers as fast as it
# can and is killed with SIGKILL at random moments, often mid-save; each new child must find every
# sticker the dead one had reported as saved, no damaged file and no pile of leftovers.
#
#   scripts/kill-test.sh [KILLS] [SEED]    default 5000 kills, seed 1, in the optimised build
#
# ctest runs the same program for 200 kills (StickerStoreKill.*). Installs whatever Debian
# packages are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-5000}
seed=${2:-1}
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pemmo-kill-test
exec build/release/tests/stickers/pemmo-kill-test --kills "$kills" --seed "$seed"
