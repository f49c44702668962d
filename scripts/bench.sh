#!/usr/bin/env bash
# Builds the release preset and runs every benchmark: start-up, frame cost per scene, memory and
# idle cost, under Xvfb at 1280x800 like a tablet's screen, and the installed size. Prints one
# table with each figure's target and whether it is met. docs/PERFORMANCE.md says how each is
# measured.
#
#   scripts/bench.sh           the full set (about 4 minutes)
#   scripts/bench.sh --quick   fewer runs and shorter ones, for a first look
#
# Installs whatever Debian packages are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=9          # starts of each program for the start-up medians
SCENE_RUNS=3    # minutes of play per scene
IDLE_RUNS=3     # idle measurements
IDLE_SECONDS=10
if [[ "${1:-}" == "--quick" ]]; then
  RUNS=3 SCENE_RUNS=1 IDLE_RUNS=1 IDLE_SECONDS=5
elif [[ $# -gt 0 ]]; then
  echo "usage: scripts/bench.sh [--quick]" >&2
  exit 2
fi

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

B=build/release
XVFB=(xvfb-run -a -s "-screen 0 1280x800x24")
ROWS=$(mktemp)
INSTALLED=$(mktemp -d)
trap 'rm -rf "$ROWS" "$INSTALLED"' EXIT

echo "Machine: $(nproc) CPUs, $(lscpu | sed -n 's/^Model name: *//p' | head -1)," \
     "$(awk '/^MemTotal:/ {print int($2 / 1024)}' /proc/meminfo) MB memory, Linux $(uname -r)"
echo "Build: release preset (CMAKE_BUILD_TYPE=Release, -O3), $(c++ --version | head -1)"
echo "Load before the run: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine disturbs the figures)"
echo "Runs: start-up $RUNS (medians), scenes $SCENE_RUNS x 3600 frames, idle $IDLE_RUNS x ${IDLE_SECONDS} s"
echo

"${XVFB[@]}" "$B/bench/startup/pemmo_startup_bench" startup --runs "$RUNS" \
  --game "$B/src/app/pemmo" --bare "$B/bench/startup/pemmo_bare_window" >>"$ROWS"
"${XVFB[@]}" "$B/bench/startup/pemmo_startup_bench" idle --runs "$IDLE_RUNS" \
  --seconds "$IDLE_SECONDS" --game "$B/src/app/pemmo" >>"$ROWS"
"${XVFB[@]}" "$B/bench/scenes/pemmo_scene_bench" --memory >>"$ROWS" 2>/dev/null
# The same walk with no renderer at all: the game's own memory.
SDL_VIDEODRIVER=dummy "$B/bench/scenes/pemmo_scene_bench" --memory >>"$ROWS" 2>/dev/null
for scene in $("$B/bench/scenes/pemmo_scene_bench" --list); do
  "${XVFB[@]}" "$B/bench/scenes/pemmo_scene_bench" --memory --scene "$scene" >>"$ROWS" 2>/dev/null
done
"${XVFB[@]}" "$B/bench/scenes/pemmo_scene_bench" --runs "$SCENE_RUNS" >>"$ROWS" 2>/dev/null
# The browser build, when scripts/web.sh has made it: download size and first frame in headless
# Chromium, frame cost per scene, against the desktop's installed size and figures just measured.
if [ -f build/web/index.html ] && command -v chromedriver >/dev/null; then
  python3 tests/web/web_bench.py build/web "$B/assets" "$B/src/app/pemmo" "$RUNS" "$ROWS" >>"$ROWS.web"
  cat "$ROWS.web" >>"$ROWS"
  rm -f "$ROWS.web"
fi

# Installed size: what a player's machine gets (the stripped program and the data it reads).
cmake --install "$B" --prefix "$INSTALLED" --strip >/dev/null
du -sb "$INSTALLED" | awk '{ mib = $1 / 1048576
  printf "size|installed, program and data|%.2f MiB|<= 17.6 MiB|%s\n", mib, mib <= 17.6 ? "pass" : "MISS" }' >>"$ROWS"
for part in program:bin/pemmo atlases videos sounds music fonts data; do
  path=${part#*:}
  [[ $path == */* ]] || path=share/pemmo/$path
  echo "size|  of it ${part%%:*}|$(du -sb "$INSTALLED/$path" | awk '{printf "%.2f MiB", $1 / 1048576}')||"
done >>"$ROWS"

awk -F'|' '
  { kind[NR] = $1; what[NR] = $2; figure[NR] = $3; target[NR] = $4; verdict[NR] = $5
    if (length($2) > w) w = length($2)
    if ($5 == "MISS") misses++ }
  END {
    fmt = "%-8s %-" w "s %12s  %-22s %s\n"
    printf fmt, "kind", "what", "figure", "target", "verdict"
    for (i = 1; i <= NR; i++) printf fmt, kind[i], what[i], figure[i], target[i], verdict[i]
    printf "\n%d of the figures with a target miss it.\n", misses
  }' "$ROWS"
