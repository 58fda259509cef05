#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang 16, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each for a while on a copy of its seeds. See docs/fuzzing.md.
#   tools/fuzz.sh                 every target, FUZZ_SECONDS each (default 20)
#   tools/fuzz.sh fuzz_json ...   only these
# FUZZ_JOBS targets run at once (default: the number of cores). Exits non-zero when a target
# finds a crash, a leak, a timeout or an out-of-memory input; the input is kept in
# build/fuzz/artifacts/ and named in the output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-$(nproc)}
bin=build/fuzz/fuzz
work=build/fuzz/run
rm -rf "$work"
mkdir -p "$work" build/fuzz/artifacts

# The real files each reader reads, beside the seeds kept in fuzz/corpus/.
real_files() {
    case "$1" in
        fuzz_json) echo assets/content/*.json assets/Localizations/languages.json ;;
        fuzz_language_table) ls assets/Localizations/*.json | grep -v languages.json ;;
        fuzz_pieces) echo assets/content/pieces.json ;;
        fuzz_sounds) echo assets/content/sounds.json ;;
        fuzz_achievements) echo assets/content/achievements.json ;;
        fuzz_script) echo tests/app/scripts/*.lattix ;;
    esac
}

# A target of fuzz/ keeps its seeds in fuzz/corpus/<name without fuzz_>/; one in a folder of its
# own (fuzz/<folder>/fuzz_*.cpp) in fuzz/<folder>/corpus/.
seeds_of() {
    local source
    source=$(ls fuzz/*/"$1".cpp 2>/dev/null | head -1)
    if [ -n "$source" ]; then echo "$(dirname "$source")/corpus"; else echo "fuzz/corpus/${1#fuzz_}"; fi
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for path in fuzz/fuzz_*.cpp fuzz/*/fuzz_*.cpp; do
        [ -e "$path" ] && targets+=("$(basename "$path" .cpp)")
    done
fi

run() {
    local target=$1 corpus="$work/$1"
    mkdir -p "$corpus"
    local seeds
    seeds=$(seeds_of "$target")
    if [ -d "$seeds" ]; then cp "$seeds"/* "$corpus"/; fi
    for file in $(real_files "$target"); do cp "$file" "$corpus/"; done
    local program
    program=$(find "$bin" -name "$target" -type f -perm -u+x | head -1)
    if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$target-" "$corpus" \
        >"$work/$target.log" 2>&1; then
        echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" |
            grep -o '[0-9]*$') runs, no finding"
    else
        echo "$target: FINDING (log $work/$target.log)"
        grep -E 'ERROR:|SUMMARY:|Test unit written' "$work/$target.log" | head -5
        return 1
    fi
}

failed=0
pids=()
names=()
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run "$target" &
    pids+=($!)
    names+=("$target")
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed=1
done
exit $failed
