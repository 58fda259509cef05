#pragma once
// A clipboard that only remembers: what a headless run or a test copies can be read back.
#include "platform/services/Clipboard.h"

namespace platform {

class MemoryClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::string Text() const override { return text_; }

  private:
    std::string text_;
};

}  // namespace platform
