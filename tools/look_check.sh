#!/usr/bin/env bash
# Renders the screens a reviewer looks at (home, a game in progress, the line-clear burst, the
# settings, the second chance and the game over; the hint, the daily challenge and the look back)
# under SDL's offscreen driver at two sizes, into PNG files: tools/look_check.sh [OUTPUT_DIR] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/look}
build=${2:-build/release}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for size in 540x960 1080x2340; do
  for script in tools/look/*.lattix; do
    data=$(mktemp -d)
    sed "s#OUT/#$out/$size-#g" "$script" > "$data/script.lattix"
    "$build/lattix" --software --offline --window "$size" --seed 11 --data-dir "$data" \
      --script "$data/script.lattix" 2>/dev/null || echo "look_check: $script at $size ended with $?"
    rm -rf "$data"
  done
done
ls "$out"
