#!/bin/sh
# Re-records van-series.replay, the steered finger that draws through the van's series of the
# Car game, after a change to the game's play: run from the repository's root after a debug
# build, then review the diff.
set -e
here=$(dirname "$0")
PEMMO_CAR_REPLAY_OUT="$here/van-series.replay" \
  build/debug/tests/games/car/pemmo_car_tests --gtest_filter='CarReplayTest.*'
