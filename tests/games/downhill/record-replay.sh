#!/usr/bin/env bash
# Records steered-basketball.replay again from the steered test (after a change to the ride
# that moves when the first ball comes, or how it bounces), then checks the program with it.
set -euo pipefail
cd "$(dirname "$0")/../../.."
cmake --build --preset debug --target pemmo pemmo_downhill_tests assets
PEMMO_DOWNHILL_REPLAY_OUT="$PWD/tests/games/downhill/steered-basketball.replay" \
  build/debug/tests/games/downhill/pemmo_downhill_tests --gtest_brief=1 \
  --gtest_filter='DownhillTest.ASteeredRide*'
ctest --preset debug -R downhill.replay
