#!/usr/bin/env bash
# Renders the play screen in the colour-safe look (a board holding all 19 templates, a held piece
# that would clear the bottom row) under SDL's offscreen driver, and writes its protanopia,
# deuteranopia and tritanopia simulations next to it: tools/cvd_check.sh [OUTPUT_DIR] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/cvd}
build=${2:-build/release}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Every row but the top one is full but for one cell; the cells come in runs of five of a template.
python3 - "$data" <<'PY'
import json, sqlite3, sys
cells, colours = [], []
for r in range(9):
    for c in range(10):
        if c == r % 10:
            continue
        cells.append(r * 10 + c)
        colours.append((r * 10 + c) // 5 % 19)
classic = {"gameMode": 0, "blocksModeIndex": cells, "blocksModeColor": colours,
           "pieces": [0, 9, 3], "piecesRotation": [0, 0, 0]}
modes = {"private_ad": [classic, {"gameMode": 1}, {"gameMode": 2}]}
db = sqlite3.connect(sys.argv[1] + "/prefs.sqlite")
db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
for key, kind, value in [("game_settings", "string", '{"tutorialClassic":false,"fillTimer":0.0}'),
                         ("qsdk_consent_status", "int", 1),
                         ("data_in_game", "string", json.dumps({"jsonGameMode": json.dumps(modes)}))]:
    db.execute("INSERT INTO preferences VALUES (?, ?, ?)", (key, kind, value))
db.commit()
json.dump({"accessibility": {"colour_safe": True}}, open(sys.argv[1] + "/save.json", "w"))
PY
sed "s#OUT/#$out/#g" tools/cvd/colour_safe.lattix > "$data/script.lattix"
"$build/lattix" --software --offline --window 540x960 --seed 11 --data-dir "$data" \
  --script "$data/script.lattix" 2>/dev/null
"$build/tools/cvd_sim" "$out/colour_safe.png" "$out/colour_safe"
