#!/bin/sh
# Records the Book game's replay again (after a change of the game's flight or letters), with
# the debug build: tests/games/book/record-replay.sh
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
cmake --build --preset debug --target pemmo_book_tests pemmo -j 4 >/dev/null
cd "$root"
PEMMO_BOOK_RECORD="$root/tests/games/book/three-letters.replay" \
    build/debug/tests/games/book/pemmo_book_tests --gtest_filter='BookReplay.*'
sh tests/games/book/check-replay.sh build/debug/src/app/pemmo \
    tests/games/book/three-letters.replay build/debug/tests/games/book/replay-data
