// The stored settings text read back, as written and as damaged.
#include "game/flow/GameSetting.h"

#include <gtest/gtest.h>

namespace {

TEST(GameSetting, ReadsBackWhatItWrote) {
    GameSetting written;
    written.tutorialClassic = true;
    written.fillTimer = 0.6f;
    const std::optional<GameSetting> read = GameSetting::FromText(written.ToText());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->tutorialClassic);
    EXPECT_EQ(read->fillTimer, 0.6f);
}

TEST(GameSetting, ADamagedTextKeepsDefaultsAndTheBarInRange) {
    struct Case {
        const char* text;
        float fillTimer;
    };
    // In order: too large for a float falls back to 0, 7 is cut to 1, -0.5 is raised to 0, and a
    // string counts as no number. In the last case the flag has the wrong type and stays false,
    // yet 0.25 is kept: one bad field does not cost the others.
    for (const Case& c : {Case{R"({"fillTimer":1e300})", 0.f}, Case{R"({"fillTimer":7})", 1.f},
                          Case{R"({"fillTimer":-0.5})", 0.f}, Case{R"({"fillTimer":"0.5"})", 0.f},
                          Case{R"({"fillTimer":0.25,"tutorialClassic":1})", 0.25f}}) {
        SCOPED_TRACE(c.text);
        const std::optional<GameSetting> read = GameSetting::FromText(c.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->fillTimer, c.fillTimer);
        EXPECT_FALSE(read->tutorialClassic);
    }
    // Well-formed JSON, but nested 100 deep: the whole text is refused, including its valid
    // fillTimer. An array at the top level is refused too.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    EXPECT_FALSE(GameSetting::FromText(R"({"fillTimer":0.5,"x":)" + deep + "}"));
    EXPECT_FALSE(GameSetting::FromText("[true]"));
}

}  // namespace
