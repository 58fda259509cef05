/*
 * Defines the game modes, lists them for loops and gives each its name, with CLASSIC for a value
 * outside the enum.
 */
#pragma once

enum class GameMode { CLASSIC = 0, TIMED = 1, BOMB = 2 };

inline constexpr GameMode kAllGameModes[] = {GameMode::CLASSIC, GameMode::TIMED, GameMode::BOMB};

inline const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::CLASSIC: return "CLASSIC";
        case GameMode::TIMED: return "TIMED";
        case GameMode::BOMB: return "BOMB";
    }
    return "CLASSIC";
}
