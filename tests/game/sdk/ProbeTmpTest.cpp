/*
 * Starts a game under four sets of setting overrides, places one piece and prints the tray, the
 * open SDK dialogs, the frame and the time for each, so the cases can be compared by eye.
 */
#include "game/support/GameFixture.h"
#include <iostream>
using lattix::testing::GameFixture;
namespace {
class ProbeTmp : public GameFixture, public ::testing::WithParamInterface<int> { protected: void SetUp() override { SkipTutorial(); } };
TEST_P(ProbeTmp, Place) {
    // Options are built by hand because Launch() would make the session offline. Case 0 keeps the
    // settings without overrides.
    GameSession::Options o; o.dataDir = temp_.path(); o.seed = 7; o.screenWidth = 270; o.screenHeight = 480; o.withSound = false;
    if (GetParam() == 1) o.settingOverrides = {"consent.setting=NotRequired"};
    if (GetParam() == 2) o.settingOverrides = {"consent.setting=NotRequired", "sdk.config_url=http://127.0.0.1:9/x"};
    if (GetParam() == 3) o.settingOverrides = {"consent.setting=NotRequired", "sdk.config_url=http://127.0.0.1:9/x", "app_config.url=http://127.0.0.1:9/x"};
    session_ = std::make_unique<GameSession>(o); Frames(2);
    Start(); Deal({0,0,0});
    Run("place 0 0 0");
    std::cout << "case " << GetParam() << " " << Dump()["tray"] << " " << Dump()["sdkDialogs"] << " frame " << Dump()["frame"] << " time " << Dump()["time"] << "\n";
}
INSTANTIATE_TEST_SUITE_P(C, ProbeTmp, ::testing::Values(0,1,2,3));
}
