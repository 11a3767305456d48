#!/usr/bin/env bash
# Builds a fuzz target with clang in build/fuzz and runs it from its seed corpus.
#   fuzz/run.sh nrbf|translations|notifications [SECONDS] [extra libFuzzer flags...]    (default 60 seconds)
# New inputs go to build/fuzz/corpus-<name>/; crashes to build/fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name="${1:?usage: fuzz/run.sh nrbf|translations|notifications [SECONDS] [libFuzzer flags...]}"
seconds="${2:-60}"
shift $(($# < 2 ? $# : 2))
case "$name" in nrbf | translations | notifications) ;; *) echo "fuzz/run.sh: no fuzz target named $name" >&2; exit 2 ;; esac
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTJUMP_FUZZ=ON >/dev/null
cmake --build "$build" --target "fuzz_$name" -j8 >/dev/null
mkdir -p "$build/corpus-$name" "$build/artifacts"
exec "$build/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -dict="$root/fuzz/$name.dict" \
    -artifact_prefix="$build/artifacts/" "$@" "$build/corpus-$name" "$root/fuzz/corpus/$name"
