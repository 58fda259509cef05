#pragma once
// The layout of the menu's popups (settings, language list, the question before a new game, mode
// selection), in reference-canvas units (see UiPlace). Each struct is one popup; its defaults are
// the popup as designed.
#include <cstddef>

#include "game/scene/ui/UiPlace.h"

struct SettingsLayout {
    platform::Vector2 card{880, 1230};
    // The music and sound switches, `switchX` either side of the middle, their captions under them.
    float switchSize = 170, switchTop = 10, switchX = 150;
    float switchIcon = 0.56f;  // of the switch
    float captionGap = 34;
    platform::Vector2 caption{300, 52};
    // The language button and the best-move switch.
    platform::Vector2 wideButton{640, 124};
    float languageBelowSwitches = 150;
    // The language button's chevron and where its label ends, in the button's heights.
    float chevronX = 0.45f, chevronY = 0.04f, labelEnd = 0.75f;
    float chevron = 48;
    float fontNoteGap = 34, fontNoteHeight = 52;
    float groupBelowLanguage = 80;
    // The entries of the in-game and home groups, two to a row.
    platform::Vector2 entry{360, 120};
    float gap = 22;
    // The best-move switch's state word at its right end, and the note under the switch.
    platform::Vector2 state{124, 62};
    float stateRight = 26, stateY = 5, stateGap = 40;
    float noteGap = 30, noteOutset = 60, noteHeight = 44;

    float SwitchY() const { return -switchSize * 0.5f - switchTop; }
    float LanguageY() const { return SwitchY() - switchSize * 0.5f - languageBelowSwitches; }
    float GroupTop() const { return LanguageY() - wideButton.y * 0.5f - groupBelowLanguage; }
    float GridWidth() const { return 2 * entry.x + gap; }
    // The top centre of entry `i` of the two-column grid.
    platform::Vector2 GridCell(std::size_t i) const {
        const std::size_t rowIndex = i / 2;  // whole rows
        const float column = static_cast<float>(i % 2), row = static_cast<float>(rowIndex);
        return {(column - 0.5f) * (entry.x + gap), -row * (entry.y + gap) - entry.y * 0.5f};
    }
    // The card when its groups have a row less.
    float ShortCardHeight() const { return card.y - entry.y - gap; }
};

struct LanguageLayout {
    platform::Vector2 card{900, 1300};
    float listRise = 10;  // the list runs this far above the card's content
    platform::Vector2 row{720, 128};
    float rowGap = 16;
    float fontNoteHeight = 110;
    // A row's parts are laid out from its middle and raised onto its face by `lip` of its height.
    float lip = 0.05f;
    UiPlace ownName{{0, 0.5f}, {40, 16}, {520, 60}, {0, 0.5f}};
    UiPlace name{{0, 0.5f}, {40, -30}, {520, 40}, {0, 0.5f}};
    UiPlace tick{{1, 0.5f}, {-70, 0}, {64, 64}};

    float Lip() const { return row.y * lip; }
};

struct ConfirmLayout {
    platform::Vector2 card{820, 620};
    float messageInset = 80, messageTop = 10, messageHeight = 200;
    // No and yes, `buttonGap` either side of the middle, `buttonBottom` above the bottom.
    platform::Vector2 button{360, 120};
    float buttonGap = 14, buttonBottom = 8;

    UiPlace Message() const {
        return {{0.5f, 1}, {0, -messageTop}, {card.x - 2 * messageInset, messageHeight}, {0.5f, 1}};
    }
    UiPlace Button(float side) const {
        return {{0.5f, 0},
                {side * (button.x * 0.5f + buttonGap), button.y * 0.5f + buttonBottom},
                button};
    }
};

struct SelectModeLayout {
    platform::Vector2 card{900, 1310};
    float listTop = 20, listExtra = 90;
    // One card per mode, `cardGap` apart; its parts are laid out from its middle and raised onto
    // its face by `lip` of its height.
    platform::Vector2 modeCard{780, 200};
    float cardGap = 30;
    float lip = 0.06f;
    UiPlace icon{{0, 0.5f}, {100, 0}, {110, 110}};
    UiPlace title{{0, 0.5f}, {180, 34}, {480, 60}, {0, 0.5f}};
    UiPlace description{{0, 0.5f}, {180, -30}, {500, 64}, {0, 0.5f}};
    UiPlace check{{1, 0.5f}, {-70, 0}, {72, 72}};
    UiPlace play{{0.5f, 0}, {0, 76}, {410, 142}};

    UiPlace List(std::size_t modes) const {
        return {{0.5f, 1},
                {0, -listTop},
                {modeCard.x, static_cast<float>(modes) * modeCard.y + listExtra},
                {0.5f, 1}};
    }
    float CardY(std::size_t i) const {
        return -static_cast<float>(i) * (modeCard.y + cardGap) - modeCard.y * 0.5f;
    }
    float Lip() const { return modeCard.y * lip; }
};
