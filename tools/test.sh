#!/usr/bin/env bash
# Builds Lattix with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, with a
# Redis server of its own on a loopback port for the rank store tests; then runs each fuzz target
# for a short time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

source tools/loopback_redis.sh
trap stop_loopback_redis EXIT
start_loopback_redis
export LATTIX_TEST_REDIS="127.0.0.1:$REDIS_PORT"
echo "Redis for the tests on $LATTIX_TEST_REDIS"

ctest --preset dev
# Every reader of outside or stored data under the fuzzers, briefly (docs/fuzzing.md).
bash tools/fuzz.sh
