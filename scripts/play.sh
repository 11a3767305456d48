#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game.
# Extra arguments go to the game (see build/release/src/app/driftjump --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target driftjump
exec build/release/src/app/driftjump "$@"
