#!/usr/bin/env bash
# Builds Lattix (optimised) and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lattix
exec ./build/release/lattix "$@"
