#pragma once
// A headless world with a 540 x 960 portrait screen and one overlay canvas at one screen pixel per
// canvas unit, plus helpers that build rectangles in bottom-left coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"

namespace uitest {

using namespace platform;

struct UiFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the world
    World world;
    HeadlessDriver driver{world};
    UI::Canvas* canvas = nullptr;

    UiFixture() {
        Screen::SetSize(540, 960);
        canvas = MakeCanvas("Canvas", 0);
    }

    UI::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = world.CreateUIObject(name);
        auto* c = go->AddComponent<UI::Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }

    // A rectangle anchored at its parent's bottom-left corner: x, y, w, h in parent units.
    static GameObject* Rect(World& w, const std::string& name, Transform& parent,
                            platform::Rect r) {
        GameObject* go = w.CreateUIObject(name, &parent);
        Transform& t = go->transform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition({r.x, r.y});
        t.SetSizeDelta({r.width, r.height});
        return go;
    }
    GameObject* Rect(const std::string& name, Transform& parent, platform::Rect r) {
        return Rect(world, name, parent, r);
    }
    // A rectangle with an Image, so the pointer can hit it.
    GameObject* Panel(const std::string& name, Transform& parent, platform::Rect r) {
        GameObject* go = Rect(name, parent, r);
        go->AddComponent<UI::Image>();
        return go;
    }
    Transform& root() { return canvas->transform(); }
    UI::EventSystem& events() { return world.GetSystem<UI::EventSystem>(); }
    std::string TopName(Vector2 p) {
        GameObject* hit = events().RaycastTop(p);
        return hit ? hit->name() : "";
    }
};

// Logs the pointer events it receives as "name:event".
struct Probe : Component, UI::IPointerDownHandler, UI::IPointerUpHandler, UI::IPointerClickHandler {
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void Note(const char* what) { log->push_back(name() + ":" + what); }
    void OnPointerDown(UI::PointerEventData&) override { Note("down"); }
    void OnPointerUp(UI::PointerEventData&) override { Note("up"); }
    void OnPointerClick(UI::PointerEventData&) override { Note("click"); }
};

// A probe that also takes drags.
struct DragProbe : Probe, UI::IBeginDragHandler, UI::IDragHandler, UI::IEndDragHandler {
    using Probe::Probe;
    void OnBeginDrag(UI::PointerEventData&) override { Note("begindrag"); }
    void OnDrag(UI::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(UI::PointerEventData&) override { Note("enddrag"); }
};

// Only clicks: no down handler, no drag handler.
struct ClickProbe : Component, UI::IPointerClickHandler {
    explicit ClickProbe(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void OnPointerClick(UI::PointerEventData&) override { log->push_back(name() + ":click"); }
};

}  // namespace uitest
