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
# The browser's libraries build beside the sanitizer build: their configure steps leave a core
# idle on a small machine. Their log is shown if they fail.
mkdir -p build
scripts/web.sh --deps >build/web-deps.log 2>&1 &
web_deps=$!
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
# Both file loaders fuzzed for 15 s each, at once (the fuzz preset builds only what they need).
scripts/fuzz.sh 15
# The optimised program that scripts/run.sh starts must compile too (it sees other warnings);
# its tests and benchmarks are the same sources the sanitizer build has just compiled, and so are
# the tools and drawing programs, which compile alike in every preset. So it is built in a folder
# of its own without the bake, leaving build/release to scripts/run.sh, and its sources are
# compiled in batches of eight, as the sanitizer build's are (half the time on two cores).
cmake --preset release -B build/release-check -DPEMMO_BAKE_ASSETS=OFF -DPEMMO_BUILD_TESTS=OFF \
  -DPEMMO_BUILD_BENCHMARKS=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
cmake --build build/release-check --target pemmo
# The browser build (scripts/web.sh: -O2, its libraries built above beside the sanitizer build;
# the assets of the sanitizer build's bake, the same bytes as any preset's) in headless Chromium:
# main menu, a replay, storage, offline.
wait "$web_deps" || { tail -n 40 build/web-deps.log >&2; echo "test: the browser's libraries failed" >&2; exit 1; }
PEMMO_WEB_ASSETS=build/debug/assets PEMMO_WEB_NATIVE=build/release-check/src/app/pemmo scripts/web.sh
python3 tests/web/web_test.py build/web build/web-test
