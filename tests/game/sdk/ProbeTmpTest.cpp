#include "game/support/GameFixture.h"
#include "common/ads/MobileAdsManager.h"
#include "sdk/manager/SdkManager.h"
#include "platform/engine/ui/EventSystem.h"
#include <iostream>
using lattix::testing::GameFixture;
namespace {
class ProbeTmp : public GameFixture { protected: void SetUp() override { SkipTutorial(); } };
TEST_F(ProbeTmp, Place) {
    Quillon::Common::MobileAdsManager::SetSdkManagerReady(nullptr);
    Launch(); Start(); Deal({0,0,0});
    std::cout << "sdk " << (Quillon::Sdk::SdkManager::Instance()!=nullptr) << "\n";
    Run("place 0 0 0");
    std::cout << Dump()["tray"] << " " << Dump()["sdkDialogs"] << " frame " << Dump()["frame"] << "\n";
}
}
