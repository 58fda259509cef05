#!/usr/bin/env bash
# Builds Lattix with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test, then runs
# each fuzz target for a short time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
ctest --preset dev
# Every reader of outside or stored data under the fuzzers, briefly (docs/fuzzing.md).
bash tools/fuzz.sh
