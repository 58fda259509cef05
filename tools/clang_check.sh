#!/usr/bin/env bash
# The second compiler and the linter: builds every target with clang (warnings as errors, no
# sanitizers), then runs clang-tidy on the sources the change touches (tools/tidy.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset clang >/dev/null
cmake --build --preset clang
bash tools/tidy.sh
