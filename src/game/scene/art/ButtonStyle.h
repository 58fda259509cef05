#pragma once
// Colour roles of buttons; the shape is chosen by the picture asked for (see ButtonArt).
enum class ButtonStyle {
    Primary,    // the main action of a screen or popup
    Secondary,  // the other choices
    Round,      // small round icon buttons (settings, sound, back)
    Accent,     // rewarded offers (watch an ad)
    Disabled,
};
