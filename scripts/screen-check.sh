#!/usr/bin/env bash
# Looks at every scene, in each of its views (the game selection's pages, the pause screens, the
# reward popup), at 1024x768, 1280x800, 1560x720, 2340x1080 and 2732x2048, in the optimised
# build. Prints every pressable element outside the screen, under another or across a picture it
# does not belong to, and draws a contact sheet per scene for people to look at:
#   build/release/screen-check/<scene>.png (problems outlined in red) and report.txt.
# Exit code 1 when something was found. Arguments go to the check: --scene NAME (repeatable),
# --no-pictures, --out DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pemmo-screen-check
exec build/release/tests/screens/pemmo-screen-check --out build/release/screen-check "$@"
