#include "UiFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"

namespace uitest {
namespace {

using Log = std::vector<std::string>;

TEST_F(UiFixture, RaycastPicksWhatIsDrawnOnTop) {
    Panel("Back", root(), {0, 0, 300, 300});
    GameObject* front = Panel("Front", root(), {100, 100, 300, 300});
    Panel("Child", front->transform(), {0, 0, 50, 50});  // drawn after its parent
    EXPECT_EQ(TopName({50, 50}), "Back");
    EXPECT_EQ(TopName({170, 170}), "Front");
    EXPECT_EQ(TopName({120, 120}), "Child");
    EXPECT_EQ(TopName({500, 900}), "");

    // A canvas with a higher sorting order is on top although it comes first... later in the
    // hierarchy does not matter across canvases, sorting order does.
    UI::Canvas* popup = MakeCanvas("Popup", 10);
    Panel("Dialog", popup->transform(), {0, 0, 200, 200});
    canvas->SetSortingOrder(20);
    EXPECT_EQ(TopName({170, 170}), "Front");
    canvas->SetSortingOrder(0);
    EXPECT_EQ(TopName({170, 170}), "Dialog");

    const auto all = events().RaycastAll({170, 170});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].gameObject->name(), "Front");
    EXPECT_EQ(all[2].gameObject->name(), "Back");

    // Inactive objects and graphics that are not raycast targets are not hit.
    popup->gameObject().SetActive(false);
    front->GetComponent<UI::Image>()->SetRaycastTarget(false);
    EXPECT_EQ(TopName({170, 170}), "Back");
}

TEST_F(UiFixture, RaycastSkipsGroupsThatDoNotBlockAndClippedPoints) {
    Panel("Board", root(), {0, 0, 540, 960});
    GameObject* overlay = Panel("Overlay", root(), {0, 0, 540, 960});
    Panel("OverlayChild", overlay->transform(), {0, 0, 100, 100});
    auto* group = overlay->AddComponent<UI::CanvasGroup>();
    EXPECT_EQ(TopName({50, 50}), "OverlayChild");
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopName({50, 50}), "Board");
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0);  // invisible but still blocking
    EXPECT_EQ(TopName({50, 50}), "OverlayChild");

    overlay->SetActive(false);
    GameObject* mask = Rect("Mask", root(), {0, 0, 100, 100});
    mask->AddComponent<UI::RectMask2D>();
    Panel("Wide", mask->transform(), {0, 0, 400, 100});
    EXPECT_EQ(TopName({50, 50}), "Wide");
    EXPECT_EQ(TopName({200, 50}), "Board");  // the part outside the mask is not there
}

TEST_F(UiFixture, DownUpAndClickGoToTheRightObjects) {
    GameObject* a = Panel("A", root(), {0, 0, 100, 100});
    GameObject* b = Panel("B", root(), {200, 0, 100, 100});
    a->AddComponent<Probe>(&log);
    b->AddComponent<Probe>(&log);
    // A child without handlers passes its events to the nearest ancestor that has them.
    Panel("ALabel", a->transform(), {10, 10, 20, 20});

    driver.Press({15, 15});
    driver.Release({20, 20});
    EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click"}));
    log.clear();

    // Released elsewhere: the up still goes to A, no one gets a click.
    driver.Press({50, 50});
    driver.Release({250, 50});
    EXPECT_EQ(log, (Log{"A:down", "A:up"}));
    log.clear();

    // A handler of clicks alone still gets its click.
    GameObject* c = Panel("C", root(), {400, 0, 100, 100});
    c->AddComponent<ClickProbe>(&log);
    driver.Tap({450, 50});
    EXPECT_EQ(log, (Log{"C:click"}));
}

TEST_F(UiFixture, PointerOverUiReflectsWhereThePressBegan) {
    Panel("Button", root(), {0, 0, 100, 100});
    driver.Press({50, 50});
    EXPECT_TRUE(events().IsPointerOverGameObject());
    driver.Move({300, 300});  // leaving the element keeps the press "on the UI"
    EXPECT_TRUE(events().IsPointerOverGameObject());
    driver.Release({300, 300});
    EXPECT_TRUE(events().IsPointerOverGameObject());
    driver.Press({300, 300});
    EXPECT_FALSE(events().IsPointerOverGameObject());
    driver.Release({300, 300});
}

// Logs pointer enter and exit as "name:enter" and "name:exit".
struct HoverProbe : Component, UI::IPointerEnterHandler, UI::IPointerExitHandler {
    explicit HoverProbe(Log* l) : log(l) {}
    Log* log;
    void OnPointerEnter(UI::PointerEventData&) override { log->push_back(name() + ":enter"); }
    void OnPointerExit(UI::PointerEventData&) override { log->push_back(name() + ":exit"); }
};

TEST_F(UiFixture, HoverFollowsThePointerAndWhatAppearsUnderIt) {
    GameObject* button = Panel("Button", root(), {0, 0, 100, 100});
    button->AddComponent<HoverProbe>(&log);
    driver.Move({50, 50});
    EXPECT_EQ(log, (Log{"Button:enter"}));
    driver.RunFrames(3);  // a still pointer over an unchanged screen hears nothing more
    EXPECT_EQ(log, (Log{"Button:enter"}));
    // A dialog opens over the still pointer, then closes again.
    GameObject* dialog = Panel("Dialog", root(), {0, 0, 200, 200});
    dialog->AddComponent<HoverProbe>(&log);
    driver.Frame();
    EXPECT_EQ(log, (Log{"Button:enter", "Button:exit", "Dialog:enter"}));
    dialog->SetActive(false);  // gone, so it hears no exit
    driver.Frame();
    EXPECT_EQ(log, (Log{"Button:enter", "Button:exit", "Dialog:enter", "Button:enter"}));
}

TEST_F(UiFixture, DragStartsAfterTheThresholdAndCancelsTheClick) {
    GameObject* a = Panel("A", root(), {0, 0, 300, 300});
    a->AddComponent<DragProbe>(&log);
    driver.Press({100, 100});
    driver.Move({105, 104});  // under 10 px: still a press
    EXPECT_EQ(log, (Log{"A:down"}));
    driver.Move({100, 115});
    EXPECT_EQ(log, (Log{"A:down", "A:begindrag", "A:drag"}));
    EXPECT_TRUE(events().pointer().dragging);
    driver.Release({100, 115});
    EXPECT_EQ(log, (Log{"A:down", "A:begindrag", "A:drag", "A:up", "A:enddrag"}));
}

struct ScrollFixture : UiFixture {
    UI::ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    UI::Button* item = nullptr;
    int clicks = 0;

    ScrollFixture() {
        // A 300 x 400 view at (100, 100) over a 300 x 1000 list anchored to its top.
        GameObject* view = Panel("View", root(), {100, 100, 300, 400});
        view->AddComponent<UI::RectMask2D>();
        scroll = view->AddComponent<UI::ScrollRect>();
        content = world.CreateUIObject("Content", &view->transform());
        Transform& t = content->transform();
        t.SetAnchors({0, 1}, {1, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta({0, 1000});
        scroll->SetContent(&t);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(UI::MovementType::Clamped);
        GameObject* row = Panel("Row", t, {0, 800, 300, 200});  // the list's top row
        item = row->AddComponent<UI::Button>();
        item->onClick.Subscribe([this] { ++clicks; });
    }
    float contentY() const { return content->transform().anchoredPosition().y; }
};

TEST_F(ScrollFixture, DragOnAChildScrollsTheContentAndClamps) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    driver.Press({250, 450});  // on the row
    EXPECT_TRUE(item->isPointerDown());
    driver.Move({250, 470});  // past the threshold: the scroll rect takes over
    EXPECT_FALSE(item->isPointerDown());
    driver.Move({250, 670});
    EXPECT_NEAR(contentY(), 200, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.f / 600.f, 1e-4f);
    driver.Release({250, 670});
    EXPECT_EQ(clicks, 0);

    // Coasting stops at the bottom edge (the content is 600 units taller than the view).
    driver.Press({250, 300});
    for (int y = 320; y <= 1200; y += 110) driver.Move({250, static_cast<float>(y)});
    EXPECT_NEAR(contentY(), 600, 1e-3f);
    driver.Release({250, 1200});
    driver.RunSeconds(1);
    EXPECT_NEAR(contentY(), 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(ScrollFixture, WheelScrollsAndInertiaComesToRest) {
    Input::QueueScroll(-3);  // away from the list: nothing scrolls
    driver.Frame();
    EXPECT_EQ(contentY(), 0);
    driver.Move({250, 300});
    Input::QueueScroll(-3);  // towards the user: further down the list
    driver.Frame();
    EXPECT_NEAR(contentY(), 3 * scroll->scrollSensitivity(), 1e-3f);
    Input::QueueScroll(10);  // far past the top: clamped
    driver.Frame();
    EXPECT_NEAR(contentY(), 0, 1e-3f);

    // A flick keeps moving after the release, slower and slower, then stops.
    driver.Press({250, 200});
    for (int y = 220; y <= 320; y += 25) driver.Move({250, static_cast<float>(y)});
    driver.Release({250, 320});
    const float released = contentY();
    EXPECT_GT(scroll->velocity().y, 0);
    driver.RunFrames(5);
    EXPECT_GT(contentY(), released);
    driver.RunSeconds(5);
    EXPECT_EQ(scroll->velocity().y, 0);
    const float rest = contentY();
    driver.RunFrames(5);
    EXPECT_EQ(contentY(), rest);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentY(), 300, 1e-3f);
}

TEST_F(ScrollFixture, ElasticContentSpringsBack) {
    scroll->SetMovementType(UI::MovementType::Elastic);
    driver.Press({250, 300});
    driver.Move({250, 250});
    driver.Move({250, 100});  // pulls the top of the list down, past the edge
    EXPECT_LT(contentY(), 0);
    EXPECT_GT(contentY(), -200);  // resisted: less than the pointer moved
    driver.Release({250, 100});
    driver.RunSeconds(2);
    EXPECT_NEAR(contentY(), 0, 0.5f);
}

}  // namespace
}  // namespace uitest
