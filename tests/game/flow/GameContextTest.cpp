// The scene hands every game component its collaborators: a component made on a path that forgets
// to connect it would otherwise fail only when that path is played.
#include "game/flow/GameContext.h"

#include "game/support/GameFixture.h"

using lattix::testing::GameFixture;

namespace {

class GameContextTest : public GameFixture {
  protected:
    std::vector<UsesGameContext*> Unconnected() {
        std::vector<UsesGameContext*> out;
        for (UsesGameContext* user : session_->world().FindObjectsOfType<UsesGameContext>()) {
            if (!user->Connected()) out.push_back(user);
        }
        return out;
    }
};

TEST_F(GameContextTest, EveryMemberIsSetOnceTheSceneIsBuilt) {
    Launch();
    const GameContext& context = session_->scene().context;
    EXPECT_TRUE(context.ManagersSet());
    EXPECT_TRUE(context.InterfaceSet());
    EXPECT_EQ(context.game, session_->scene().gameManager.get());
    EXPECT_EQ(context.play, session_->scene().playManager.get());
}

TEST_F(GameContextTest, EveryComponentThatUsesItIsConnectedInEveryModeAndAfterARestart) {
    SkipTutorial();
    Launch();
    EXPECT_TRUE(Unconnected().empty()) << "at the home screen";
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BOMB}) {
        Start(mode);
        Deal({0, 1, 2});
        PlaceAt(0, 0, 0);
        Frames(30);
        Deal({3, 4, 5});  // pieces made again
        EXPECT_EQ(session_->world().FindObjectsOfType<Piece>().size(), 3u);
        EXPECT_TRUE(Unconnected().empty()) << static_cast<int>(mode);
        Restart();
    }
}

}  // namespace
