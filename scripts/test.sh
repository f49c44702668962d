#!/usr/bin/env bash
# Builds Pemmo with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# checks that the optimised build compiles. In between, the save file and preference loaders are
# fuzzed briefly (scripts/fuzz.sh).
#
# The short forms of the long runs: ctest holds 200 kill -9s of the sticker store
# (StickerStoreKill.*; scripts/kill-test.sh runs 5,000) and 500 monkey gestures on every scene
# with two seeds (EveryScene/SceneMonkey.*; scripts/monkey.sh --scene all --sanitize at length);
# the fuzzers run 15 s each here (scripts/fuzz.sh 600: ten minutes each).
# Last, the browser build in headless Chromium (tests/web). Installs whatever Debian packages are
# missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
# Both file loaders fuzzed for 15 s each, at once (the fuzz preset builds only what they need).
scripts/fuzz.sh 15
# The optimised program that scripts/run.sh starts must compile too (it sees other warnings);
# its tests and benchmarks are the same sources the sanitizer build has just compiled.
cmake --preset release >/dev/null
cmake --build --preset release --target pemmo
# The browser build (scripts/web.sh: -O2, its libraries cached in build/web-deps, the assets of the
# release bake above) in headless Chromium: main menu, a replay, storage, offline.
scripts/web.sh
python3 tests/web/web_test.py build/web build/web-test
