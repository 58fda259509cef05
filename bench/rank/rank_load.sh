#!/usr/bin/env bash
# Load of lattix-rank on 127.0.0.1 with PLAYERS players (default one million) in the store: wrk
# drives "/getRanks" of random players on random boards, and "/ping" of the same server as the
# reference (the HTTP layer and one store health check: SELECT 1 or PING). Rows: SQLite; Redis with one server process; Redis with two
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
cmake --build --preset release --target lattix-rank rank_fill >/dev/null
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

row() {  # name, then "rps p50 p99 errors" of /getRanks and of /ping
  local name=$1; shift
  printf '| %s | %.0f | %s | %s | %s | %.0f | %s | %s |\n' "$name" "$1" "$2" "$3" "$4" "$5" "$6" "$7"
}

echo "Filling SQLite with $PLAYERS players..." >&2
"$bin/bench/rank_fill" --db "$work/ranks.sqlite" --players "$PLAYERS" >&2
echo "Filling Redis with $PLAYERS players..." >&2
"$bin/bench/rank_fill" --redis "127.0.0.1:$REDIS_PORT" --players "$PLAYERS" --threads 8 >&2

lua=bench/rank/getranks.lua
echo
echo "| store | /getRanks req/s | p50 | p99 | non-2xx | /ping req/s | p50 | p99 |"
echo "|---|---|---|---|---|---|---|---|"

serve --db "$work/ranks.sqlite"
read -r r1 a1 b1 e1 <<<"$(drive "$URL" "$CONNECTIONS" "$WRK_THREADS" "$lua")"
read -r r2 a2 b2 _ <<<"$(drive "$URL/ping" "$CONNECTIONS" "$WRK_THREADS")"
row "SQLite, 1 process" "$r1" "$a1" "$b1" "$e1" "$r2" "$a2" "$b2"
stop_servers

serve --redis "127.0.0.1:$REDIS_PORT"
read -r r1 a1 b1 e1 <<<"$(drive "$URL" "$CONNECTIONS" "$WRK_THREADS" "$lua")"
read -r r2 a2 b2 _ <<<"$(drive "$URL/ping" "$CONNECTIONS" "$WRK_THREADS")"
row "Redis, 1 process" "$r1" "$a1" "$b1" "$e1" "$r2" "$a2" "$b2"
stop_servers

serve --redis "127.0.0.1:$REDIS_PORT"
first=$URL
serve --redis "127.0.0.1:$REDIS_PORT"
second=$URL
# The same client load as one process gets: half the connections and threads on each.
half=$((CONNECTIONS / 2))
halfThreads=$(( (WRK_THREADS + 1) / 2 ))
drive "$first" "$half" "$halfThreads" "$lua" >"$work/a" &
wa=$!
drive "$second" "$half" "$halfThreads" "$lua" >"$work/b"
wait "$wa"
read -r ra pa qa ea <"$work/a"
read -r rb pb qb eb <"$work/b"
drive "$first/ping" "$half" "$halfThreads" >"$work/a" &
wa=$!
drive "$second/ping" "$half" "$halfThreads" >"$work/b"
wait "$wa"
read -r sa xa ya _ <"$work/a"
read -r sb xb yb _ <"$work/b"
row "Redis, 2 processes" "$(awk "BEGIN {print $ra + $rb}")" "$pa / $pb" "$qa / $qb" "$((ea + eb))" \
  "$(awk "BEGIN {print $sa + $sb}")" "$xa / $xb" "$ya / $yb"
stop_servers
echo
echo "$PLAYERS players; wrk $WRK_THREADS threads, $CONNECTIONS connections in all, $DURATION each;" \
     "lattix-rank --threads $SERVER_THREADS; $(nproc) cores shared with whatever else runs" \
     "(load average at the end: $(cut -d' ' -f1-3 /proc/loadavg))."
