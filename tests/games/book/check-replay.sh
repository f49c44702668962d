#!/bin/sh
# Plays the recorded session with the program itself and checks that it won the first Book
# sticker: check-replay.sh <pemmo> <replay> <data-dir>
set -e
pemmo=$1
replay=$2
data=$3
rm -rf "$data"
mkdir -p "$data"
"$pemmo" --headless --seed 1 --scene FlyingBookGame --replay "$replay" --data-dir "$data"
if grep -q '"stickerName":"book-star","amount":2' "$data/data.gd"; then
    echo "book-star at 2"
else
    echo "the replay did not win book-star twice:" >&2
    cat "$data/data.gd" >&2 || true
    exit 1
fi
