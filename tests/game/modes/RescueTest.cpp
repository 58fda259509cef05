// A lost game: the free revive, then the second chance paid with a video, then the game-over
// popup with its count of games.
#include "RescueFixture.h"

using lattix::testing::RescueFixture;

namespace {

class RescueTest : public RescueFixture {};

TEST_F(RescueTest, WatchWithoutAVideoShowsTheNoticeAndTheCountdownGoesOn) {
    LaunchAndStart();
    LoseWith(true, false);
    ASSERT_EQ(OpenPopups(), (nlohmann::ordered_json{"second_chance"}));
    Seconds(1);
    const float left = SecondChance().duration;
    ASSERT_EQ(Run("click SecondChanceWatch"), 0) << lastScriptMessage_;
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(SecondChance().isUpdate);
    EXPECT_LT(SecondChance().duration, left);
}

}  // namespace
