#!/usr/bin/env bash
# Load of lattix-rank on 127.0.0.1 with PLAYERS players (default one million) in the store: wrk
# drives "/getRanks" of random players on random boards, "/submit" of one finished classic game of
# about 200 placements (verified in full each time) for random players, and "/ping" of the same
# server as the reference (the HTTP layer and one store health check: SELECT 1 or PING). Rows: SQLite; Redis with one server process; Redis with two
# processes, each driven by its own wrk with half the connections, requests per second added up.
# Prints a Markdown table. Every process it starts, it stops; nothing leaves this machine.
#   PLAYERS=1000000 DURATION=15s CONNECTIONS=16 SERVER_THREADS=16 bash bench/rank/rank_load.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
PLAYERS=${PLAYERS:-1000000}
DURATION=${DURATION:-15s}
CONNECTIONS=${CONNECTIONS:-16}
SERVER_THREADS=${SERVER_THREADS:-16}
WRK_THREADS=${WRK_THREADS:-4}

cmake --preset release >/dev/null
cmake --build --preset release --target lattix-rank rank_fill rank_game_log >/dev/null
bin=build/release
work=$(mktemp -d)
pids=()
source tools/loopback_redis.sh
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  stop_loopback_redis
  rm -rf "$work"
}
trap cleanup EXIT
start_loopback_redis

# Starts lattix-rank with the given store arguments; sets URL.
serve() {
  "$bin/server/lattix-rank" --listen 127.0.0.1:0 --threads "$SERVER_THREADS" \
    --player-rate 0 --address-rate 0 "$@" >"$work/serve.out" 2>"$work/serve.err" &
  pids+=($!)
  for _ in $(seq 1 100); do
    URL=$(grep -o 'http://[0-9.:]*' "$work/serve.out" || true)
    [ -n "$URL" ] && return 0
    sleep 0.05
  done
  echo "lattix-rank did not start: $(cat "$work/serve.err")" >&2
  return 1
}
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  pids=()
}

# wrk against URL+PATH with C connections and T threads; prints "requests/s p50 p99 errors".
drive() {
  local url=$1 connections=$2 threads=$3 script=${4:-} out
  out=$(RANK_PLAYERS=$PLAYERS wrk -t"$threads" -c"$connections" -d"$DURATION" --latency \
          ${script:+-s "$script"} "$url")
  local rps p50 p99 errors
  rps=$(awk '/Requests\/sec/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  errors=$(awk '/Non-2xx/ {print $5}' <<<"$out")
  echo "$rps $p50 $p99 ${errors:-0}"
}

row() {  # name, then "rps p50 p99 errors" of /getRanks and of /submit, "rps p50 p99" of /ping
  local name=$1; shift
  printf '| %s | %.0f | %s | %s | %s | %.0f | %s | %s | %s | %.0f | %s | %s |\n' \
    "$name" "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$9" "${10}" "${11}"
}

echo "Filling SQLite with $PLAYERS players..." >&2
"$bin/bench/rank_fill" --db "$work/ranks.sqlite" --players "$PLAYERS" >&2
echo "Filling Redis with $PLAYERS players..." >&2
"$bin/bench/rank_fill" --redis "127.0.0.1:$REDIS_PORT" --players "$PLAYERS" --threads 8 >&2

"$bin/bench/rank_game_log" >"$work/game.jsonl"
export RANK_GAME_LOG="$work/game.jsonl"
lua=bench/rank/getranks.lua
submit=bench/rank/submit.lua
echo
echo "| store | /getRanks req/s | p50 | p99 | non-2xx | /submit req/s | p50 | p99 | non-2xx | /ping req/s | p50 | p99 |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"

for store in "--db $work/ranks.sqlite" "--redis 127.0.0.1:$REDIS_PORT"; do
  # shellcheck disable=SC2086
  serve $store
  read -r r1 a1 b1 e1 <<<"$(drive "$URL" "$CONNECTIONS" "$WRK_THREADS" "$lua")"
  read -r r3 a3 b3 e3 <<<"$(drive "$URL" "$CONNECTIONS" "$WRK_THREADS" "$submit")"
  read -r r2 a2 b2 _ <<<"$(drive "$URL/ping" "$CONNECTIONS" "$WRK_THREADS")"
  case $store in --db*) name="SQLite, 1 process" ;; *) name="Redis, 1 process" ;; esac
  row "$name" "$r1" "$a1" "$b1" "$e1" "$r3" "$a3" "$b3" "$e3" "$r2" "$a2" "$b2"
  stop_servers
done

serve --redis "127.0.0.1:$REDIS_PORT"
first=$URL
serve --redis "127.0.0.1:$REDIS_PORT"
second=$URL
# The same client load as one process gets: half the connections and threads on each.
half=$((CONNECTIONS / 2))
halfThreads=$(( (WRK_THREADS + 1) / 2 ))
# Both halves of one load at once; sets "rps p50 p99 errors" of each in HALF_A and HALF_B.
drive_halves() {
  drive "$first$1" "$half" "$halfThreads" "${2:-}" >"$work/a" &
  local wa=$!
  drive "$second$1" "$half" "$halfThreads" "${2:-}" >"$work/b"
  wait "$wa"
  HALF_A=$(cat "$work/a")
  HALF_B=$(cat "$work/b")
}
drive_halves "" "$lua"
read -r ra pa qa ea <<<"$HALF_A"
read -r rb pb qb eb <<<"$HALF_B"
drive_halves "" "$submit"
read -r ta ua va fa <<<"$HALF_A"
read -r tb ub vb fb <<<"$HALF_B"
drive_halves "/ping"
read -r sa xa ya _ <<<"$HALF_A"
read -r sb xb yb _ <<<"$HALF_B"
row "Redis, 2 processes" "$(awk "BEGIN {print $ra + $rb}")" "$pa / $pb" "$qa / $qb" "$((ea + eb))" \
  "$(awk "BEGIN {print $ta + $tb}")" "$ua / $ub" "$va / $vb" "$((fa + fb))" \
  "$(awk "BEGIN {print $sa + $sb}")" "$xa / $xb" "$ya / $yb"
stop_servers
echo
echo "$PLAYERS players; wrk $WRK_THREADS threads, $CONNECTIONS connections in all, $DURATION each;" \
     "lattix-rank --threads $SERVER_THREADS; $(nproc) cores shared with whatever else runs" \
     "(load average at the end: $(cut -d' ' -f1-3 /proc/loadavg))."
