// Writes the action log of a classic game of 191 placements, as the simple player of the
// tests plays it, for bench/rank/rank_load.sh to submit: rank_game_log > game.jsonl
#include <cstdio>

#include "server/support/PlayedGame.h"

int main() {
    const std::string log = lattix_test::PlayLongerClassic().Text();
    return std::fwrite(log.data(), 1, log.size(), stdout) == log.size() ? 0 : 1;
}
