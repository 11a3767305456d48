#!/usr/bin/env bash
# Builds fuzz_nrbf with clang in build/fuzz and runs it.
#   fuzz/run.sh [SECONDS] [extra libFuzzer flags...]    (default 60 seconds)
# New inputs go to fuzz/corpus-run/ (not committed); crashes to build/fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTJUMP_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_nrbf -j8 >/dev/null
mkdir -p "$root/fuzz/corpus-run" "$build/artifacts"
exec "$build/fuzz_nrbf" -max_total_time="$seconds" -print_final_stats=1 -dict="$root/fuzz/nrbf.dict" \
    -artifact_prefix="$build/artifacts/" "$@" "$root/fuzz/corpus-run" "$root/fuzz/corpus/nrbf"
