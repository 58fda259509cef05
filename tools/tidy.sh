#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on the sources a change touches, with the clang preset's compile
# commands. The change is the work tree against, in this order: $LATTIX_TIDY_BASE; the merge
# base with main (or origin/main) when HEAD is elsewhere; the previous commit. Without any of
# them (a clone of HEAD alone, no git) every source is checked. `tools/tidy.sh --all` checks
# every source too. A changed header is checked through a source that includes it.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
db=build/clang
[ -f "$db/compile_commands.json" ] || cmake --preset clang >/dev/null

# The sources clang-tidy can check: those of the compile commands, relative to the tree.
mapfile -t known < <(python3 - "$db/compile_commands.json" "$PWD" <<'EOF'
import json, os, sys
root = sys.argv[2]
for entry in json.load(open(sys.argv[1])):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    if not path.startswith(".."):
        print(path)
EOF
)

base=""
if [ "${1:-}" != "--all" ] && git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    if [ -n "${LATTIX_TIDY_BASE:-}" ]; then
        base=$(git rev-parse --verify "$LATTIX_TIDY_BASE^{commit}")
    else
        for main in main origin/main; do
            if git rev-parse --verify -q "$main" >/dev/null; then
                base=$(git merge-base HEAD "$main" || true)
                break
            fi
        done
        if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
            base=$(git rev-parse --verify -q HEAD~1 || true)
        fi
    fi
fi

if [ -z "$base" ]; then
    echo "clang-tidy: every source (${#known[@]})"
    files=("${known[@]}")
else
    mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base" --;
                             git ls-files --others --exclude-standard; } |
                           grep -E '^(src|app|server|tests|tools|bench)/.*\.(cpp|h)$' | sort -u || true)
    files=()
    for path in "${changed[@]}"; do
        case "$path" in
            *.cpp) files+=("$path") ;;
            *.h)
                # Its own source, else the first source that includes it.
                source="${path%.h}.cpp"
                if [ ! -f "$source" ]; then
                    include="${path#src/}"
                    include="${include#tests/}"
                    include="${include#server/}"
                    source=$(grep -rlF --include='*.cpp' "#include \"$include\"" \
                                 src app server tests tools bench 2>/dev/null | sort | head -n 1 || true)
                fi
                [ -n "$source" ] && files+=("$source")
                ;;
        esac
    done
    # Only sources with compile commands (the SDL ones need the SDL backend configured).
    mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | grep -Fx -f <(printf '%s\n' "${known[@]}") || true)
    echo "clang-tidy: ${#files[@]} changed sources against $(git rev-parse --short "$base")"
fi

[ ${#files[@]} -eq 0 ] && exit 0
# Exits non-zero when any finding is reported (.clang-tidy makes every check an error).
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 clang-tidy -p "$db" --quiet 2>&1 |
    { grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' || true; }
