#pragma once
// The desktop's clipboard through SDL. A video driver without one (the offscreen driver) still
// gets the text back from memory, so copying never silently loses it within the run.
#include "platform/services/Clipboard.h"
#include "platform/services/MemoryClipboard.h"

namespace platform {

class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
    std::string Text() const override;

  private:
    MemoryClipboard fallback_;
    bool systemHasIt_ = false;
};

}  // namespace platform
