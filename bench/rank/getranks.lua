-- wrk: "/getRanks" of players drawn at random from those rank_fill made, on a random board. Most
-- requests repeat the player's best, as a client reopening the board does; one in twenty raises it.
local players = tonumber(os.getenv("RANK_PLAYERS")) or 1000000
local counter = 0

function setup(thread)
  counter = counter + 1
  thread:set("seed", counter)
end

function init(args)
  math.randomseed(os.time() * 100 + (seed or 0))
end

function request()
  local k = math.random(1, players)
  local score = (k * 7919) % 1000000
  if math.random(20) == 1 then score = score + math.random(1, 1000) end
  local path = string.format("/getRanks?id=%032x&type=%d&score=%d", k, math.random(0, 2), score)
  return wrk.format("GET", path)
end
