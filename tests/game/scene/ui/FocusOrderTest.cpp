// Keyboard use of the interface: the focus ring visits what a press could reach, in reading order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/framework/PopupManager.h"
#include "game/scene/ui/FocusRing.h"
#include "game/support/GameFixture.h"
#include "platform/engine/World.h"

namespace {

class FocusOrderTest : public lattix::testing::GameFixture {
  protected:
    FocusRing& Ring() { return *session_->world().FindObjectOfType<FocusRing>(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (platform::UI::Selectable* s : Ring().Stops()) names.push_back(s->gameObject().name());
        return names;
    }
};

TEST_F(FocusOrderTest, Print) {
    SkipTutorial();
    Launch();
    Seconds(0.5);
    auto& popups = *Quillon::Common::PopupManager::Instance();
    for (auto& info : popups.popupInfos) {
        popups.Show(info.popupId);
        Seconds(0.6);
        std::string line = info.popupId + ":";
        for (auto& n : Order()) line += " " + n;
        std::cout << line << std::endl;
        popups.Hide(info.popupId);
        Seconds(0.6);
    }
}

}  // namespace
