#!/usr/bin/env bash
# Renders the screens a reviewer looks at under SDL's offscreen driver, into PNG files:
#   tools/look_check.sh [OUTPUT_DIR] [BUILD_DIR]
# - tools/look/look.lattix (home, a game in progress, the line-clear burst, the settings, the
#   second chance and the game over) and tools/look/review.lattix (the hint, the daily challenge
#   and the look back) at two sizes, as SIZE-NAME.png;
# - tools/look/screens.lattix (every screen, popup and dialog) in every listed language at every
#   size, laid out as one contact sheet per language and size: sheets/SIZE-LANGUAGE.png.
# LOOK_LANGUAGES and LOOK_SIZES narrow the sheets down (space-separated); LOOK_JOBS runs that many
# at once (half the cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/look}
build=${2:-build/release}
mkdir -p "$out/sheets"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# One run of the game: SIZE SCRIPT OUTPUT_PREFIX [LANGUAGE]
run() {
  local size=$1 script=$2 prefix=$3 language=${4:-English} data
  data=$(mktemp -d)
  sed "s#OUT/#$prefix#g; s#LANGUAGE#$language#g" "$script" > "$data/script.lattix"
  "$build/lattix" --software --offline --window "$size" --seed 11 --data-dir "$data" \
    --script "$data/script.lattix" 2>/dev/null || echo "look_check: $script at $size in $language ended with $?"
  rm -rf "$data"
}

for size in 540x960 1080x2340; do
  run "$size" tools/look/look.lattix "$out/$size-"
  run "$size" tools/look/review.lattix "$out/$size-"
done

languages=${LOOK_LANGUAGES:-$(sed -n 's/.*"supported": *\[\([^]]*\)\].*/\1/p' assets/Localizations/languages.json | tr -d '",')}
sizes=${LOOK_SIZES:-540x960 1280x800 1920x1080 1080x2340}
jobs=${LOOK_JOBS:-$(( $(nproc) > 2 ? $(nproc) / 2 : 1 ))}
export -f run
export build
for size in $sizes; do
  for language in $languages; do
    mkdir -p "$out/screens/$size-$language"
    echo "$size tools/look/screens.lattix $out/screens/$size-$language/ $language"
  done
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

for size in $sizes; do
  width=${size%x*} height=${size#*x}
  tile=$(( width > height ? 480 : 300 ))
  for language in $languages; do
    shots=("$out/screens/$size-$language"/*.png)
    [ -e "${shots[0]}" ] || continue
    "$build/tools/contact_sheet" "$out/sheets/$size-$language.png" 6 "$tile" "${shots[@]}"
  done
done
ls "$out" "$out/sheets"
