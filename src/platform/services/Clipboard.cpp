#include "platform/services/Clipboard.h"

#include "platform/services/MemoryClipboard.h"

namespace platform {
namespace {
Clipboard* installed = nullptr;  // owned by the backend that installed it

Clipboard& InMemory() {
    static MemoryClipboard clipboard;
    return clipboard;
}
}  // namespace

Clipboard& Clipboard::Current() {
    return installed ? *installed : InMemory();
}

void Clipboard::Install(Clipboard* clipboard) {
    installed = clipboard;
}

}  // namespace platform
