#pragma once
// Every icon glyph the game draws. Icons are white on transparent; the interface tints them.
#include <span>
#include <string_view>

enum class IconKind {
    // Interface
    Play,
    Pause,
    Home,
    Replay,
    Back,
    Close,
    Check,
    Plus,
    Settings,
    Sound,
    SoundOff,
    Music,
    MusicOff,
    Language,
    MoreGames,
    WatchAd,
    Mail,
    Lock,
    Copy,
    Document,
    Chevron,
    // Game
    Trophy,
    Chart,
    Crown,
    Star,
    StarEmpty,
    Hammer,
    Undo,
    Rotate,
    Remove,
    Bomb,
    Clock,
    Hourglass,
    HandPointer,
    Calendar,
    Bulb,
    Blocks,
};

// All kinds, in declaration order.
std::span<const IconKind> AllIconKinds();
// A short lower-case name ("sound_off"), for picture names and logs.
std::string_view IconName(IconKind kind);
