#!/usr/bin/env bash
# Prints the performance table (docs/performance.md): each row's figure for Lattix beside its
# reference, measured in this one run. Builds the release preset's benchmark targets first.
#
#   bench/run.sh              build, then measure (about four minutes)
#   bench/run.sh --no-build   measure what is built in build/release
#
# Runs inside one Xvfb server (package xvfb) so that the default-renderer rows have a display;
# the frame-rate row runs on two cores (taskset) when the machine has them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release/bench"
targets=(bench_drag_frame bench_sdl_startup bench_sdl_drag_fps bench_preferences bench_autoplay
         bench_solver lattix sdl_minimal)

if [[ "${1:-}" != "--no-build" && -z "${LATTIX_BENCH_IN_XVFB:-}" ]]; then
    (cd "$root" && cmake --preset release >/dev/null &&
        cmake --build --preset release --target "${targets[@]}" -- -j"${JOBS:-6}" >/dev/null)
fi
if [[ -z "${LATTIX_BENCH_IN_XVFB:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "bench/run.sh needs xvfb-run (package xvfb)" >&2; exit 1; }
    LATTIX_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" --no-build
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"  # the benchmarks' data folders go here
figures="$work/figures"
: >"$figures"

# run NAME [PREFIX...] -- ARGS...: one benchmark program; its "figure" lines are kept.
run() {
    local name="$1"
    shift
    local prefix=()
    while [[ "$1" != "--" ]]; do prefix+=("$1"); shift; done
    shift
    echo "running $name" >&2
    "${prefix[@]}" "$build/$name" "$@" 2>/dev/null | tee "$work/$name.out" | grep '^figure ' >>"$figures" ||
        { echo "$name failed; its output is in $work/$name.out" >&2; cat "$work/$name.out" >&2; exit 1; }
}

two_cores=()
if command -v taskset >/dev/null && [[ "$(nproc)" -ge 2 ]]; then two_cores=(taskset -c 0,1); fi

run bench_drag_frame --
run bench_sdl_startup --
run bench_sdl_drag_fps "${two_cores[@]}" --
run bench_preferences -- --benchmark_filter='writes:1500/'
run bench_autoplay --
run bench_solver --

awk '
    { value[$2] = $3 }
    function v(name, scale, format) {
        if (!(name in value)) return "-"
        return sprintf(format, value[name] * scale)
    }
    function ratio(a, b) {
        if (!(a in value) || !(b in value) || value[b] <= 0) return ""
        return sprintf(" (%.2fx)", value[a] / value[b])
    }
    function plus(a, b) {
        if (!(a in value) || !(b in value)) return ""
        return sprintf(" (+%.1f MB)", value[a] - value[b])
    }
    function over(a, b) {
        if (!(a in value) || !(b in value)) return "-"
        return sprintf("+%.1f MB", value[a] - value[b])
    }
    END {
        print "| what | reference in the same run | Lattix | goal |"
        print "|---|---|---|---|"
        printf "| one headless frame of the classic scene, a piece dragged (idle) | engine frame of 1,000 updating objects: %s us | %s us, full board %s us (idle %s us) | <= 10 us dragging, <= 5 us idle |\n",
            v("frame_us.reference", 1, "%.1f"), v("frame_us.drag", 1, "%.1f"),
            v("frame_us.drag_filled", 1, "%.1f"), v("frame_us.idle", 1, "%.1f")
        printf "| start to first presented frame (Xvfb, default renderer) | minimal SDL2 program: %s s | %s s%s | <= 1.5x the minimal program |\n",
            v("first_frame_s.default.minimal", 1, "%.3f"), v("first_frame_s.default.lattix", 1, "%.3f"),
            ratio("first_frame_s.default.lattix", "first_frame_s.default.minimal")
        printf "| start to first frame (offscreen driver, software renderer) | minimal: %s s | %s s | <= 0.06 s |\n",
            v("first_frame_s.software.minimal", 1, "%.3f"), v("first_frame_s.software.lattix", 1, "%.3f")
        printf "| peak memory on the home screen after 5 s | minimal: %s MB software, %s MB default (the same drawing one picture: %s MB, %s MB) | %s MB software%s, %s MB default%s; beside the one picture %s and %s | <= the minimal + 25 MB, each renderer |\n",
            v("peak_mb.software.minimal", 1, "%.1f"), v("peak_mb.default.minimal", 1, "%.1f"),
            v("peak_mb.software.minimal_picture", 1, "%.1f"), v("peak_mb.default.minimal_picture", 1, "%.1f"),
            v("peak_mb.software.lattix", 1, "%.1f"), plus("peak_mb.software.lattix", "peak_mb.software.minimal"),
            v("peak_mb.default.lattix", 1, "%.1f"), plus("peak_mb.default.lattix", "peak_mb.default.minimal"),
            over("peak_mb.software.lattix", "peak_mb.software.minimal_picture"),
            over("peak_mb.default.lattix", "peak_mb.default.minimal_picture")
        printf "| frames per second, software renderer, 2 cores, a piece dragged | a bare clear + present: %s fps | %s fps (default renderer %s fps, its clear + present %s fps) | >= 500 fps uncapped |\n",
            v("fps.reference.software", 1, "%.0f"), v("fps.drag.software", 1, "%.0f"),
            v("fps.drag.default", 1, "%.0f"), v("fps.reference.default", 1, "%.0f")
        printf "| worst main-thread cost of one preference write at 50 writes/s | the same loop with nothing in it: worst %s us | worst %s us | worst <= 0.2 ms |\n",
            v("write_max_us.reference", 1, "%.1f"), v("write_max_us.lattix", 1, "%.1f")
        printf "| headless autoplay placements per wall second (the real input path) | - | %s | >= 3,000 |\n",
            v("placements_per_s", 1, "%.0f")
        printf "| the solver'"'"'s answer for a board and tray, one core: worst (median) of 10,000 positions from real games | plain search of every line, first 200 of them: worst %s ms (median %s ms) | worst %s ms (median %s ms); 10,000 made-up positions: worst %s ms | worst <= 10 ms |\n",
            v("solver_ms.worst.plain", 1, "%.1f"), v("solver_ms.median.plain", 1, "%.2f"),
            v("solver_ms.worst.real", 1, "%.2f"), v("solver_ms.median.real", 1, "%.3f"),
            v("solver_ms.worst.made_up", 1, "%.2f")
    }' "$figures"
