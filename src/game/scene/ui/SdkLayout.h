#pragma once
// The layout of the publisher SDK's dialogs (consent, rate, rate in store, support, promotion,
// more games, exit prompt) and of the promoted app on the home screen, in reference-canvas units
// (see UiPlace). Each struct is one dialog; its defaults are the dialog as designed.
#include "game/scene/ui/HomeLayout.h"
#include "game/scene/ui/UiPlace.h"

// A block of text across a card's content, its top `top` below the content's top.
struct SdkBand {
    float top, height;
};

// What the dialogs share: the two buttons along the content's bottom edge, the wide button and
// the loading and no-connection views of a dialog whose content comes over the network.
struct SdkDialogLayout {
    platform::Vector2 halfButton{330, 132};
    float halfButtonGap = 14;  // either side of the middle
    float halfButtonLift = 8;
    platform::Vector2 wideButton{600, 124};

    platform::Vector2 loading{600, 260};
    float spinner = 120, spinnerTop = 70;
    UiPlace loadingCaption{{0.5f, 0}, {0, 40}, {600, 56}};
    platform::Vector2 failed{680, 420};
    UiPlace failedIcon{{0.5f, 1}, {0, -50}, {100, 100}};
    UiPlace failedText{{0.5f, 1}, {0, -180}, {680, 130}};
    UiPlace tryAgain{{0.5f, 0}, {0, 60}, {400, 112}};

    // `side` is 1 for yes (right), -1 for no (left).
    platform::Vector2 HalfButtonAt(float side) const {
        return {side * (halfButton.x * 0.5f + halfButtonGap), halfButton.y * 0.5f + halfButtonLift};
    }
};

struct ConsentLayout {
    platform::Vector2 card{920, 1020};
    SdkBand lead{20, 190}, choice{230, 130}, policy{370, 130};
    float privacyTop = 570;
};

struct ExitLayout {
    platform::Vector2 card{900, 980};
    float shortHeight = 730;  // without promoted apps
    SdkBand question{16, 120}, caption{150, 60};
    // The promoted apps' icons in a row, `iconGap` apart.
    float panelTop = 220, panelWidth = 700, icon = 176, iconGap = 60;
    float moreGamesTop = 500;

    platform::Vector2 Panel() const { return {panelWidth, icon}; }
    float ItemSpacing() const { return icon + iconGap; }
};

struct RateLayout {
    platform::Vector2 card{900, 800};
    SdkBand question{20, 110}, hint{130, 60};
    // Five stars, `starPitch` apart, the third in the middle.
    float starsTop = 210, star = 128, starPitch = 148;

    platform::Vector2 Stars() const { return {5 * starPitch, star}; }
    float StarX(int value) const { return (static_cast<float>(value) - 3) * starPitch; }
};

struct RateInStoreLayout {
    platform::Vector2 card{860, 700};
    // Three stars a big star apart, the middle one big and raised.
    float starsTop = 20, bigStar = 110, smallStar = 88, middleRaise = 14;
    SdkBand text{150, 150};

    platform::Vector2 Stars() const { return {3 * bigStar, bigStar}; }
    platform::Vector2 StarAt(int i) const {
        return {static_cast<float>(i - 1) * bigStar, i == 1 ? middleRaise : 0.f};
    }
    float StarSize(int i) const { return i == 1 ? bigStar : smallStar; }
};

struct SupportLayout {
    platform::Vector2 card{920, 1040};
    // Each field under its label; the fields and labels are `line.x` wide.
    platform::Vector2 line{740, 112};
    float labelHeight = 56;
    float subjectLabelTop = 10, subjectTop = 70;
    float messageLabelTop = 210, messageTop = 270, messageHeight = 300;
    float fieldTextInset = 26;

    platform::Vector2 Label() const { return {line.x, labelHeight}; }
    platform::Vector2 Message() const { return {line.x, messageHeight}; }
};

struct PromotionLayout {
    platform::Vector2 card{860, 900};
    UiPlace icon{{0.5f, 1}, {0, -20}, {300, 300}, {0.5f, 1}};
    SdkBand text{350, 130};
};

struct MoreGamesLayout {
    platform::Vector2 card{940, 1240};
    // One entry: its face sits `lip` of its height above the picture's lip.
    platform::Vector2 row{800, 196};
    float rowGap = 22, lip = 0.06f;
    float icon = 148, iconLeft = 24, textGap = 24;
    float nameRaise = 34, descriptionDrop = 30;
    platform::Vector2 name{400, 60}, description{560, 50};
    UiPlace ribbon{{1, 1}, {-22, -24}, {170, 58}, {1, 1}};
    UiPlace status{{1, 1}, {-32, -26}, {150, 54}, {1, 1}};

    float Lip() const { return row.y * lip; }
    UiPlace Icon() const { return {{0, 0.5f}, {iconLeft + icon * 0.5f, Lip()}, {icon, icon}}; }
    UiPlace Name() const { return Text(Lip() + nameRaise, name); }
    UiPlace Description() const { return Text(Lip() - descriptionDrop, description); }
    float ItemSpacing() const { return row.y + rowGap; }

  private:
    UiPlace Text(float y, platform::Vector2 size) const {
        return {{0, 0.5f}, {iconLeft + textGap + icon, y}, size, {0, 0.5f}};
    }
};

// The rotating promoted app, `gap` left of the home screen's more-games button.
struct PromotionIconLayout {
    float size = 120, gap = 34;
    float defaultIcon = 300;  // the picture shown until an app's icon arrives

    UiPlace Place(const HomeLayout& home) const {
        return {{1, 1},
                {-home.cornerInset - (home.cornerButton + gap), -home.cornerInset},
                {size, size}};
    }
};
