#!/usr/bin/env bash
# Builds a fuzz target with clang in build/fuzz and runs it from its seed corpus.
#   fuzz/run.sh nrbf|load|progress_text|translations|notifications|recording|settings [SECONDS] [extra libFuzzer flags...]
# (default 60 seconds; inputs up to 64 KiB). New inputs go to
# build/fuzz/corpus-<name>/; crashes to build/fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name="${1:?usage: fuzz/run.sh nrbf|load|progress_text|translations|notifications|recording|settings [SECONDS] [libFuzzer flags...]}"
seconds="${2:-60}"
shift $(($# < 2 ? $# : 2))
case "$name" in
  nrbf) dict=nrbf seeds=("$root/fuzz/corpus/nrbf" "$root/tests/nrbf/golden") ;;
  load) dict=nrbf seeds=("$root/fuzz/corpus/load") ;;
  progress_text) dict=nrbf seeds=("$root/fuzz/corpus/nrbf") ;;
  translations) dict=translations seeds=("$root/fuzz/corpus/translations") ;;
  notifications) dict=notifications seeds=("$root/fuzz/corpus/notifications") ;;
  recording) dict=recording seeds=("$root/fuzz/corpus/recording") ;;
  settings) dict=settings seeds=("$root/fuzz/corpus/settings") ;;
  *) echo "fuzz/run.sh: no fuzz target named $name" >&2; exit 2 ;;
esac
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTJUMP_FUZZ=ON >/dev/null
cmake --build "$build" --target "fuzz_$name" -j6 >/dev/null
mkdir -p "$build/corpus-$name" "$build/artifacts"
exec "$build/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -dict="$root/fuzz/$dict.dict" -artifact_prefix="$build/artifacts/" "$@" "$build/corpus-$name" "${seeds[@]}"
