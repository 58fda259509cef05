# Sourced by scripts that need a Redis server of their own on 127.0.0.1:
#   start_loopback_redis   sets REDIS_PORT and REDIS_PID, or fails
#   stop_loopback_redis
# No persistence: the data lives as long as the process.
REDIS_PID=""
REDIS_PORT=""

stop_loopback_redis() {
  if [ -n "$REDIS_PID" ]; then
    kill "$REDIS_PID" 2>/dev/null || true
    wait "$REDIS_PID" 2>/dev/null || true
  fi
  REDIS_PID=""
}

# A port nobody listens on; on a busy one redis-server exits at once, and the next is tried.
start_loopback_redis() {
  local port
  for _ in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 40000))
    redis-server --port "$port" --bind 127.0.0.1 --save "" --appendonly no >/dev/null 2>&1 &
    REDIS_PID=$!
    for _ in $(seq 1 100); do
      if redis-cli -h 127.0.0.1 -p "$port" ping 2>/dev/null | grep -q PONG; then
        REDIS_PORT=$port
        return 0
      fi
      kill -0 "$REDIS_PID" 2>/dev/null || break
      sleep 0.05
    done
    stop_loopback_redis
  done
  echo "could not start redis-server on a loopback port" >&2
  return 1
}
