#!/usr/bin/env bash
# Builds Lattix with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
ctest --preset dev
