#!/usr/bin/env bash
# Rewrites tests/golden/golden.txt with the end states of the golden runs as the game plays now,
# after a change of behaviour that is meant (a rebuilt scene, a new scene). Review the
# difference (git diff tests/golden/golden.txt) before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug --target pemmo_golden_tests assets
PEMMO_GOLDEN_UPDATE=1 build/debug/tests/golden/pemmo_golden_tests --gtest_brief=1 \
  --gtest_filter=GoldenRunTest.*
git --no-pager diff --stat -- tests/golden/golden.txt || true
