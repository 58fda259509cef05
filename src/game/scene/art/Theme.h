#pragma once
// The look of the game in one place: palette, corner radii, type sizes and spacing. Pictures are
// drawn from these values (see ArtFactory); screens lay themselves out with the sizes.
//
// Radii are fractions of the shorter side of the picture they round, so a picture keeps its
// shape at every pixel size. Font sizes and spacing are in reference-canvas units.
#include <array>

#include "platform/engine/Math.h"

struct Theme {
    // Number of piece templates that get a colour of their own.
    static constexpr int TEMPLATE_COUNT = 19;

    // Bright gem colours, dealt to the templates in this order and repeated; neighbours in the
    // cycle contrast so that a tray of consecutive templates never looks monotonous.
    std::array<platform::Color, 8> blockCycle = {
        platform::Color::Hex(0xFF4A5E),  // ruby
        platform::Color::Hex(0xFFC52E),  // amber
        platform::Color::Hex(0x3D8BFF),  // sapphire
        platform::Color::Hex(0x45D66A),  // emerald
        platform::Color::Hex(0xA45CFF),  // amethyst
        platform::Color::Hex(0xFF8A2A),  // topaz
        platform::Color::Hex(0x22D3E6),  // aquamarine
        platform::Color::Hex(0xFF5CB4),  // rose quartz
    };
    // The colour-safe look's cycle: the Okabe–Ito colours that stay apart under protanopia,
    // deuteranopia and tritanopia, black left out for a light grey (the board is dark); see
    // docs/accessibility.md for the checks.
    std::array<platform::Color, 8> safeBlockCycle = {
        platform::Color::Hex(0xE69F00),  // orange
        platform::Color::Hex(0x56B4E9),  // sky blue
        platform::Color::Hex(0xF0E442),  // yellow
        platform::Color::Hex(0x2F80ED),  // blue (Okabe–Ito 0072B2 made lighter for the dark board)
        platform::Color::Hex(0xD55E00),  // vermillion
        platform::Color::Hex(0x009E73),  // bluish green
        platform::Color::Hex(0xCC79A7),  // reddish purple
        platform::Color::Hex(0xDDDDDD),  // light grey
    };
    // The block a greyed picture is derived from (its brightness only is kept).
    platform::Color greyBase = platform::Color::Hex(0x9AA0B8);
    // The block used where no template is named (first of the sprite list).
    platform::Color defaultBlock = platform::Color::Hex(0x3D8BFF);

    // Backdrop of every screen: a deep indigo night.
    platform::Color backgroundTop = platform::Color::Hex(0x3B2F8F);
    platform::Color backgroundBottom = platform::Color::Hex(0x141640);
    platform::Color backgroundGlow = platform::Color::Hex(0x6A5CFF, 0.35f);

    // Board: a panel a step darker than the backdrop, with recessed cells.
    platform::Color boardPanelTop = platform::Color::Hex(0x1B1A52);
    platform::Color boardPanelBottom = platform::Color::Hex(0x121240);
    platform::Color boardPanelRim = platform::Color::Hex(0x8C86FF, 0.28f);
    platform::Color cellRecess = platform::Color::Hex(0x232566);
    platform::Color highlight = platform::Color::Hex(0xFFF4C2);
    platform::Color hint = platform::Color::Hex(0x7CF6FF);

    platform::Color textPrimary = platform::Color::Hex(0xFFFFFF);
    platform::Color textSecondary = platform::Color::Hex(0xB9B8F0);
    platform::Color textOnLight = platform::Color::Hex(0x2E2A6B);
    platform::Color textAccent = platform::Color::Hex(0xFFD34D);  // scores, rewards
    platform::Color textPraise = platform::Color::Hex(0xFFE066);

    // Buttons: a face gradient over a darker lip of the same hue.
    platform::Color buttonPrimary = platform::Color::Hex(0x4FD65C);
    platform::Color buttonSecondary = platform::Color::Hex(0x5B7CFF);
    platform::Color buttonRound = platform::Color::Hex(0x6F5CF0);
    platform::Color buttonAccent = platform::Color::Hex(0xFFB22E);  // rewarded offers
    platform::Color buttonDisabled = platform::Color::Hex(0x8E90A8);

    // Popups: white cards with a coloured ribbon.
    platform::Color popupTop = platform::Color::Hex(0xFFFFFF);
    platform::Color popupBottom = platform::Color::Hex(0xEEF0FF);
    platform::Color popupBorder = platform::Color::Hex(0xD9DCFF);
    platform::Color ribbon = platform::Color::Hex(0xFF5C8A);
    platform::Color dim = platform::Color::Hex(0x0A0B26, 0.7f);  // behind an open popup

    platform::Color noticeStrip = platform::Color::Hex(0x0C0C2E, 0.78f);
    platform::Color progressTrack = platform::Color::Hex(0x0D0E33);
    platform::Color progressFill = platform::Color::Hex(0x3FE0C5);
    platform::Color countdown = platform::Color::Hex(0xFFC83D);
    platform::Color badge = platform::Color::Hex(0xFF3D5A);
    platform::Color bombBody = platform::Color::Hex(0x2A2D4A);
    platform::Color spark = platform::Color::Hex(0xFFB02E);
    platform::Color shadow = platform::Color::Hex(0x05051A, 0.5f);

    // Corner radii, as fractions of the picture's shorter side.
    float blockRadius = 0.22f;
    float cellRadius = 0.2f;
    float boardRadius = 0.035f;
    float popupRadius = 0.07f;
    float buttonRadius = 0.34f;
    float progressRadius = 0.5f;

    // Type sizes on the reference canvas.
    int fontTitle = 88;
    int fontScore = 72;
    int fontHeading = 52;
    int fontButton = 44;
    int fontBody = 36;
    int fontSmall = 28;

    // Spacing on the reference canvas.
    float spacingSmall = 8;
    float spacingMedium = 16;
    float spacingLarge = 32;
    // Gap between two blocks, as a fraction of a cell.
    float blockGap = 0.06f;

    // The block colour of a piece template; any id, negative ones included, maps into the cycle.
    platform::Color BlockColor(int pieceId) const;
    platform::Color SafeBlockColor(int pieceId) const;
};
