#!/usr/bin/env bash
# Builds the libFuzzer programs (the fuzz preset: clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; only the loaders they test, not the game) and runs both at once for
# a bounded time each, starting from fuzz/corpus and fuzz/regressions plus whatever earlier runs
# in this checkout found (build/fuzz/work).
#
#   scripts/fuzz.sh [SECONDS]     default 20 seconds per fuzzer; scripts/test.sh runs 15, the
#                                 long run is scripts/fuzz.sh 600 (ten minutes each)
#
# Inputs may grow to just past the loaders' 16 MiB cap (-max_len), and each fuzzer also starts
# from a good file padded to exactly the cap and to one byte past it (made here, in
# build/fuzz/seeds), so both sides of the cap are tried from the first minute: libFuzzer alone
# lets its inputs grow only a few hundred bytes in ten minutes. Each fuzzer has a dictionary of
# its format's keys (fuzz/<fuzzer>.dict).
#
# An input that fails is written to build/fuzz/artifacts/; once the fault is fixed, copy it into
# fuzz/regressions/<fuzzer>/, where the ordinary test build replays it (tests/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
# The loaders' cap (AtomicFile::kDefaultMaxBytes) and a little more.
max_len=$(( (16 << 20) + 1024 ))
mkdir -p "$out/artifacts"
names=(save-file preference-file)
declare -A good=([save-file]=earned-and-glued.gd [preference-file]=settings.json)

# A good file followed by spaces (JSON allows them) up to SIZE bytes.
padded() {
  local from=$1 size=$2 to=$3
  { cat "$from"; head -c $(( size - $(stat -c %s "$from") )) /dev/zero | tr '\0' ' '; } >"$to"
}
pids=()
for name in "${names[@]}"; do
  mkdir -p "$out/work/$name" "$out/seeds/$name"
  cap=$(( 16 << 20 ))
  [[ -f "$out/seeds/$name/at-cap" ]] || padded "fuzz/corpus/$name/${good[$name]}" $cap "$out/seeds/$name/at-cap"
  [[ -f "$out/seeds/$name/past-cap" ]] || padded "fuzz/corpus/$name/${good[$name]}" $(( cap + 1 )) "$out/seeds/$name/past-cap"
  "$out/fuzz/pemmo_${name//-/_}_fuzzer" -max_total_time="$seconds" -timeout=30 \
    -max_len="$max_len" -dict="fuzz/$name.dict" -artifact_prefix="$out/artifacts/$name-" \
    -print_final_stats=1 \
    "$out/work/$name" "fuzz/corpus/$name" "fuzz/regressions/$name" "$out/seeds/$name" \
    >"$out/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$')
    limit=$(grep -o 'lim: [0-9]*' "$out/$name.log" | tail -n 1 | grep -o '[0-9]*' || true)
    kept=$(find "$out/work/$name" -type f -printf '%s\n' | sort -n | tail -n 1)
    echo "fuzz: $name: ${runs:-?} inputs in ${seconds} s, no failure" \
      "(length limit reached: ${limit:-?} bytes; largest input kept: ${kept:-0} bytes)"
  else
    status=1
    echo "fuzz: $name FAILED (log: $out/$name.log; failing input in $out/artifacts/):" >&2
    grep -E 'check failed|ERROR|SUMMARY|Test unit written' "$out/$name.log" >&2 || tail -n 30 "$out/$name.log" >&2
  fi
done
exit $status
