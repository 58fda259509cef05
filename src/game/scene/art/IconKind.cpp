/*
 * Keeps one table of kinds and their names, from which both lookups are served. The list of kinds
 * is derived from the table at compile time, so the two cannot drift apart.
 */
#include "game/scene/art/IconKind.h"

#include <array>

namespace {

struct Entry {
    IconKind kind;
    std::string_view name;
};

// The order must follow the enum, because AllIconKinds promises declaration order and returns this
// one. The array's size comes from the entries, so a kind left out still compiles: it would be
// absent from AllIconKinds and be named "unknown".
constexpr std::array kEntries = {
    Entry{IconKind::Play, "play"},
    Entry{IconKind::Pause, "pause"},
    Entry{IconKind::Home, "home"},
    Entry{IconKind::Replay, "replay"},
    Entry{IconKind::Back, "back"},
    Entry{IconKind::Close, "close"},
    Entry{IconKind::Check, "check"},
    Entry{IconKind::Plus, "plus"},
    Entry{IconKind::Settings, "settings"},
    Entry{IconKind::Sound, "sound"},
    Entry{IconKind::SoundOff, "sound_off"},
    Entry{IconKind::Music, "music"},
    Entry{IconKind::MusicOff, "music_off"},
    Entry{IconKind::Language, "language"},
    Entry{IconKind::MoreGames, "more_games"},
    Entry{IconKind::WatchAd, "watch_ad"},
    Entry{IconKind::Mail, "mail"},
    Entry{IconKind::Lock, "lock"},
    Entry{IconKind::Copy, "copy"},
    Entry{IconKind::Document, "document"},
    Entry{IconKind::Chevron, "chevron"},
    Entry{IconKind::Trophy, "trophy"},
    Entry{IconKind::Chart, "chart"},
    Entry{IconKind::Crown, "crown"},
    Entry{IconKind::Star, "star"},
    Entry{IconKind::StarEmpty, "star_empty"},
    Entry{IconKind::Hammer, "hammer"},
    Entry{IconKind::Undo, "undo"},
    Entry{IconKind::Rotate, "rotate"},
    Entry{IconKind::Remove, "remove"},
    Entry{IconKind::Bomb, "bomb"},
    Entry{IconKind::Clock, "clock"},
    Entry{IconKind::Hourglass, "hourglass"},
    Entry{IconKind::HandPointer, "hand_pointer"},
    Entry{IconKind::Calendar, "calendar"},
    Entry{IconKind::Bulb, "bulb"},
    Entry{IconKind::Blocks, "blocks"},
};

constexpr std::array<IconKind, kEntries.size()> MakeKinds() {
    std::array<IconKind, kEntries.size()> kinds{};
    for (size_t i = 0; i < kEntries.size(); ++i) kinds[i] = kEntries[i].kind;
    return kinds;
}

constexpr std::array kKinds = MakeKinds();

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const IconKind> AllIconKinds() {
    return kKinds;
}

std::string_view IconName(IconKind kind) {
    for (const Entry& e : kEntries) {
        if (e.kind == kind) return e.name;
    }
    return "unknown";
}
