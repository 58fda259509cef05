/*
 * Checks two helpers: one turns an ordered JSON value into compact text, the other climbs the
 * transform hierarchy to the closest canvas.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/presentation/Utilities.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"

using namespace Quillon::Common;

namespace {

TEST(SaveWriterTest, WritesCompactJsonInInsertionOrder) {
    // ordered_json keeps keys as inserted, so "z" stays ahead of "a"; the plain json type would
    // sort them.
    nlohmann::ordered_json section;
    section["z"] = 1;
    section["a"] = nlohmann::ordered_json::array({true, false, -3});
    // Indexing "m" creates the nested object on first use.
    section["m"]["inner"] = nlohmann::ordered_json::array();
    section["m"]["empty"] = nlohmann::ordered_json::object();
    section["t"] = "say \"hi\"\n";
    // The expected text is a raw string, so its \n is a backslash and an n: the writer has to
    // escape the line break and the quotes. Empty containers stay as [] and {}.
    EXPECT_EQ(Utilities::ConvertToJsonString(section),
              R"({"z":1,"a":[true,false,-3],"m":{"inner":[],"empty":{}},"t":"say \"hi\"\n"})");
    EXPECT_EQ(Utilities::ConvertToJsonString(nlohmann::ordered_json::object()), "{}");
}

TEST(GetCanvasTest, FindsTheNearestCanvasAtOrAboveTheObject) {
    platform::World world;
    platform::GameObject* outer = world.CreateUIObject("Outer");
    auto* outerCanvas = outer->AddComponent<platform::UI::Canvas>();
    // The chain is Outer (canvas), Panel, Inner (canvas), Button. Button has two canvases above it
    // and has to get the closer one, while Panel must not find the one below it.
    platform::GameObject* panel = world.CreateUIObject("Panel", &outer->transform());
    platform::GameObject* inner = world.CreateUIObject("Inner", &panel->transform());
    auto* innerCanvas = inner->AddComponent<platform::UI::Canvas>();
    platform::GameObject* button = world.CreateUIObject("Button", &inner->transform());
    platform::GameObject* loose = world.CreateGameObject("Loose");

    EXPECT_EQ(Utilities::GetCanvas(button->transform()), innerCanvas);
    // The search begins at the object itself, so a canvas on it wins over the one on Outer.
    EXPECT_EQ(Utilities::GetCanvas(inner->transform()), innerCanvas);
    EXPECT_EQ(Utilities::GetCanvas(panel->transform()), outerCanvas);
    // With no canvas on the way up the result is null.
    EXPECT_EQ(Utilities::GetCanvas(loose->transform()), nullptr);
}

}  // namespace
