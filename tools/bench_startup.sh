#!/usr/bin/env bash
# Start-up cost of the windowed game under Xvfb, against a minimal SDL2 program that only opens a
# window and presents one frame: time from start to the first presented frame, time to exit and
# peak memory (median of RUNS runs each), then the SDL backend's frame rate drawing 150 sprites
# and 20 texts at 540 x 960 (bench_sdl_draw).
#
#   tools/bench_startup.sh            RUNS=9 LATTIX=path/to/lattix tools/bench_startup.sh
#
# The game is build/release/lattix (cmake --preset release && cmake --build --preset release),
# run as `lattix --frames 1 --screenshot FILE --data-dir DIR`; its first frame is timed by the
# screenshot's modification time, which it writes just before that frame is presented.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${LATTIX:-$root/build/release/lattix}"
draw_bench="${DRAW_BENCH:-$root/build/release/bench/bench_sdl_draw}"
runs="${RUNS:-5}"

# Everything below runs inside one Xvfb server with a portrait screen.
if [[ -z "${LATTIX_BENCH_IN_XVFB:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)" >&2; exit 1; }
    LATTIX_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
fi
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

g++ -O2 -std=c++20 "$root/tools/sdl_minimal.cpp" $(pkg-config --cflags --libs sdl2) \
    -o "$work/sdl_minimal"

now() { date +%s.%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
# "Elapsed (wall clock) time (h:mm:ss or m:ss): 0:00.42" -> seconds
wall_seconds() {
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0;
        for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }' "$1"
}
peak_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }

# measure NAME FIRST_FRAME_KIND COMMAND...   (FIRST_FRAME_KIND: stdout | screenshot)
measure() {
    local name="$1" kind="$2"
    shift 2
    : >"$work/first" && : >"$work/exit" && : >"$work/peak"
    for ((i = 0; i < runs; i++)); do
        rm -f "$work/shot.png"
        local start
        start="$(now)"
        if ! /usr/bin/time -v -o "$work/time" "$@" >"$work/out" 2>"$work/err"; then
            echo "$name: run failed; its last lines:" >&2
            tail -n 5 "$work/err" >&2
            return 1
        fi
        local first="-"
        if [[ "$kind" == stdout ]]; then
            first="$(awk '/^presented / { print $2 }' "$work/out")"
        elif [[ -f "$work/shot.png" ]]; then
            first="$(stat -c %.9Y "$work/shot.png")"
        fi
        [[ "$first" != "-" && -n "$first" ]] &&
            awk -v a="$start" -v b="$first" 'BEGIN { printf "%.4f\n", b - a }' >>"$work/first"
        wall_seconds "$work/time" >>"$work/exit"
        peak_kb "$work/time" >>"$work/peak"
    done
    printf '%-22s first frame %8s s   exit %8s s   peak %8s MB\n' "$name" \
        "$(median <"$work/first")" "$(median <"$work/exit")" \
        "$(median <"$work/peak" | awk '{ if ($1 == "-") print "-"; else printf "%.1f", $1 / 1024 }')"
}

echo "Start-up under Xvfb, median of $runs runs"
measure "sdl_minimal" stdout "$work/sdl_minimal"
measure "sdl_minimal software" stdout "$work/sdl_minimal" --software
if [[ -x "$game" ]]; then
    measure "lattix" screenshot "$game" --frames 1 --screenshot "$work/shot.png" \
        --data-dir "$work/data"
else
    echo "lattix: not built at $game (cmake --preset release && cmake --build --preset release)"
fi

echo
echo "Drawing 150 sprites and 20 texts at 540 x 960"
if [[ -x "$draw_bench" ]]; then
    "$draw_bench" --benchmark_min_time=2 --benchmark_counters_tabular=true
else
    echo "bench_sdl_draw: not built at $draw_bench"
fi
