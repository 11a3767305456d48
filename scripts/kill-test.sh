#!/usr/bin/env bash
# Starts the release game (headless, the bot playing, which saves a few
# hundred times a second) and kills it with SIGKILL at a random moment, over
# and over on one save folder. After each kill the progress file and its copy
# must read (driftjump-save check), and the record the next start loads must
# hold at least the stars of the last save that the game logged as done
# (the debug line "Bonus star at ... points: N stars", which --verbose turns
# on, comes right after the save returns).
# The other files the game writes there (the best run, the daily bests on
# the rounds that play the daily climb, the reminders, the data version) must
# be old or new after each kill, never torn: no start may find one it cannot
# read and set aside.
#   scripts/kill-test.sh [KILLS] [--pairs]
# KILLS defaults to 100. With --pairs, each round starts two copies of the
# game on the same folder and kills each at a moment of its own.
# Needs the release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
cd "$(dirname "$0")/.."
kills=100
pairs=0
for arg in "$@"; do
  case "$arg" in
    --pairs) pairs=1 ;;
    *) kills="$arg" ;;
  esac
done
game=build/release/src/app/driftjump
tool=build/release/tools/driftjump-save/driftjump-save
if [[ ! -x $game || ! -x $tool ]]; then
  echo "kill-test: no release build; run: cmake --preset release && cmake --build --preset release" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/save"
mkdir "$data"
RANDOM=${KILL_TEST_SEED:-$$}

# The star total of a progress file.
stars() { "$tool" show "$1" | sed -n 's/^currentStars=//p'; }

best=0 losses=0 unreadable=0 killed=0 round=0 cut=0
while ((killed < kills)); do
  round=$((round + 1))
  copies=$((pairs ? 2 : 1))
  pids=()
  {
    for ((c = 0; c < copies; c++)); do
      # Runs that end, so that best runs are kept; every third round a daily climb.
      daily=()
      ((round % 3 == 0)) && daily=(--daily)
      "$game" --headless --autoplay --autoplay-miss 0.2 --verbose --frames 1000000 --seed "$RANDOM" \
        "${daily[@]}" --data-dir "$data" >/dev/null 2>"$work/game-$c.log" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do
      # Anywhere from the start (loading, setting files aside) to well into the saves.
      sleep "0.$(printf %03d $((RANDOM % 400)))"
      kill -KILL "$pid"
    done
    for pid in "${pids[@]}"; do wait "$pid" || true; done
  } 2>>"$work/shell.log"  # the shell's word on each killed job
  killed=$((killed + copies))
  # A temporary left behind: the kill cut a save (or its syncing) short, or
  # came while the store held temporaries made ahead for the next saves.
  compgen -G "$data/*.tmp" >/dev/null && cut=$((cut + 1))

  for file in "$data/GameProgress.dat" "$data/GameProgress.dat.bak"; do
    [[ -e $file ]] || continue
    if ! "$tool" check "$file" >/dev/null 2>"$work/check.txt"; then
      unreadable=$((unreadable + 1))
      echo "kill-test: round $round left $(basename "$file") unreadable: $(cat "$work/check.txt")" >&2
    fi
  done
  # A file that a start could not read: a kill tore it.
  for aside in "$data"/*.unreadable-*; do
    [[ -e $aside ]] || continue
    unreadable=$((unreadable + 1))
    echo "kill-test: round $round: a start set aside $(basename "$aside")" >&2
    rm -rf "$aside"
  done
  [[ ! -e $data/BestRun.dat ]] || [[ $(head -c 4 "$data/BestRun.dat") == DJRC ]] || {
    unreadable=$((unreadable + 1))
    echo "kill-test: round $round left BestRun.dat torn" >&2
  }
  [[ ! -e $data/DailyBest.txt ]] || ! grep -qvE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]+$' "$data/DailyBest.txt" || {
    unreadable=$((unreadable + 1))
    echo "kill-test: round $round left DailyBest.txt torn" >&2
  }
  # What the next start loads: the progress file, else its copy.
  now=0
  for file in "$data/GameProgress.dat" "$data/GameProgress.dat.bak"; do
    if [[ -e $file ]] && "$tool" check "$file" >/dev/null 2>&1; then
      now=$(stars "$file")
      break
    fi
  done
  # The last save each copy finished; a copy that had no hold on the folder saved nothing.
  saved=0
  for ((c = 0; c < copies; c++)); do
    grep -q "another copy of the game is using" "$work/game-$c.log" && continue
    last=$(sed -n 's/^\[debug\] Bonus star at [0-9]* points: \([0-9]*\) stars$/\1/p' "$work/game-$c.log" | tail -n 1)
    ((${last:-0} > saved)) && saved=$last
  done
  ((saved > best)) && best=$saved
  if ((now < best)); then
    losses=$((losses + 1))
    echo "kill-test: round $round: the next start would load $now stars, after $best were saved" >&2
  fi
done

# One last start over what the kills left: it must find every file readable.
"$game" --headless --frames 1 --data-dir "$data" >/dev/null 2>"$work/last.log"
if grep -E "cannot be read|unreadable" "$work/last.log" >&2; then unreadable=$((unreadable + 1)); fi
echo "kill-test: $killed kills in $round rounds$( ((pairs)) && echo ' of two copies') ($cut left a temporary):" \
  "$unreadable unreadable files, $losses times the stars went back; $best stars at the end"
if ((best <= 40)); then
  echo "kill-test: the game never saved a star; nothing was tested" >&2
  exit 1
fi
((unreadable == 0 && losses == 0))
