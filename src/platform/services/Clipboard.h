#pragma once
// The clipboard, for text a player copies out of the game (the day's result). The windowed backend
// installs the desktop's; without it (headless runs, tests) a clipboard in memory serves. Main
// thread only.
#include <string>

namespace platform {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // False when the text could not be handed over.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;

    // The installed clipboard, else the one in memory.
    static Clipboard& Current();
    // Installs a clipboard (not owned); nullptr returns to the one in memory.
    static void Install(Clipboard* clipboard);
};

}  // namespace platform
