#!/usr/bin/env bash
# Builds fuzz_translations with clang in build/fuzz and runs it.
#   fuzz/run-translations.sh [SECONDS] [extra libFuzzer flags...]    (default 60 seconds)
# New inputs go to build/fuzz/corpus-translations/; crashes to build/fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFTJUMP_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_translations -j8 >/dev/null
mkdir -p "$build/corpus-translations" "$build/artifacts"
exec "$build/fuzz_translations" -max_total_time="$seconds" -print_final_stats=1 -dict="$root/fuzz/translations.dict" \
    -artifact_prefix="$build/artifacts/" "$@" "$build/corpus-translations" "$root/fuzz/corpus/translations"
