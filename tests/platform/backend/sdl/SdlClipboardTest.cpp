// The clipboard as the game reaches it: the desktop's while a window is open, memory otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlRenderFixture.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/services/Clipboard.h"

namespace {

using namespace platform;

// Opens a window in an inner scope and checks that the current clipboard is another object while
// it is open. When the backend is destroyed, the earlier clipboard must be current again.
TEST(SdlClipboardTest, AnOpenWindowLendsTheClipboardAndClosingGivesItBack) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Clipboard& memory = Clipboard::Current();
    memory.SetText("before the window");
    {
        SdlBackend backend;
        ASSERT_TRUE(backend.Open(sdltest::SoftwareWindow(200, 100)));
        Clipboard& desktop = Clipboard::Current();
        EXPECT_NE(&desktop, &memory);
        desktop.SetText("Lattix daily 2026-12-24: 1,240 \u2014 42 moves");
        EXPECT_EQ(desktop.Text(), "Lattix daily 2026-12-24: 1,240 \u2014 42 moves")
            << "copied text reads back";
    }
    EXPECT_EQ(&Clipboard::Current(), &memory);
    // The old text shows that copying in the window did not write through to memory.
    EXPECT_EQ(Clipboard::Current().Text(), "before the window");
}

}  // namespace
