-- wrk: "/submit" of one finished classic game (RANK_GAME_LOG, written by rank_game_log) for players
-- drawn at random from those rank_fill made: every request is verified in full and recorded. The
-- threads are seeded as for "/getRanks" (run from the repository's top folder).
dofile("bench/rank/getranks.lua")
local players = tonumber(os.getenv("RANK_PLAYERS")) or 1000000
local file = assert(io.open(os.getenv("RANK_GAME_LOG"), "rb"))
local log = file:read("*a")
file:close()

function request()
  local path = string.format("/submit?id=%032x", math.random(1, players))
  return wrk.format("POST", path, {["Content-Type"] = "application/x-ndjson"}, log)
end
