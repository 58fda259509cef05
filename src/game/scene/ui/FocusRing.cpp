#include "game/scene/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Toggle.h"

using namespace platform;

namespace {
constexpr float kRingPadding = 10;  // reference units around the control
constexpr int kSettleFrames = 15;   // a popup's zoom is about as long

struct Stop {
    UI::Selectable* control;
    Rect screen;  // x, y the bottom left corner, y up
};

Rect ScreenRect(const Transform& t) {
    Vector3 c[4];
    t.GetWorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A press at the control's middle would reach it: it is on top, not under a popup or dialog.
bool Reachable(const UI::Selectable& control, const Rect& r, const UI::EventSystem& events) {
    if (r.width < 1 || r.height < 1) return false;
    GameObject* hit = events.RaycastTop({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    const Transform& t = control.transform();
    return hit && (hit->transform().IsChildOf(&t) || t.IsChildOf(&hit->transform()));
}

bool Contains(const Rect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

// A list on top whose rows scroll: the rows out of its view are stops too (reached, it scrolls).
const UI::ScrollRect* ReachableList(GameObject& go, const UI::EventSystem& events) {
    const auto* list = go.GetComponent<UI::ScrollRect>();
    if (!list || !list->isActiveAndEnabled() || !list->vertical() || !list->content()) return nullptr;
    const Rect view = ScreenRect(*list->viewport());
    if (view.width < 1 || view.height < 1) return nullptr;
    GameObject* hit = events.RaycastTop({view.x + view.width * 0.5f, view.y + view.height * 0.5f});
    return hit && hit->transform().IsChildOf(list->viewport()) ? list : nullptr;
}

void Collect(GameObject& go, const UI::EventSystem& events, std::vector<Stop>& out,
             const UI::ScrollRect* list = nullptr) {
    if (!go.activeInHierarchy()) return;
    if (const UI::ScrollRect* own = ReachableList(go, events)) list = own;
    if (auto* control = go.GetComponent<UI::Selectable>();
        control && control->isActiveAndEnabled() && control->IsInteractable() &&
        go.transform().isRect() && !go.GetComponent<UI::ScrollRect>()) {
        const Rect r = ScreenRect(go.transform());
        const bool hiddenRow = list && go.transform().IsChildOf(list->content()) &&
                               !Contains(ScreenRect(*list->viewport()), r.x + r.width * 0.5f,
                                         r.y + r.height * 0.5f);
        if (hiddenRow || Reachable(*control, r, events)) out.push_back({control, r});
    }
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), events, out, list);
}

// Scrolls the list the control is a row of until the row is in view.
void Reveal(UI::Selectable& control) {
    auto* list = control.GetComponentInParent<UI::ScrollRect>();
    if (!list || !list->content() || !control.transform().IsChildOf(list->content())) return;
    const Rect view = ScreenRect(*list->viewport());
    const Rect content = ScreenRect(*list->content());
    const Rect row = ScreenRect(control.transform());
    const float range = content.height - view.height;
    if (range <= 0) return;
    const float contentTop = content.y + content.height, viewTop = view.y + view.height;
    const float rowTop = row.y + row.height;
    float scrolled = contentTop - viewTop;  // how far the content's top is above the view's
    if (rowTop > viewTop) scrolled -= rowTop - viewTop;
    else if (row.y < view.y) scrolled += view.y - row.y;
    else return;
    list->StopMovement();
    list->SetVerticalNormalizedPosition(std::clamp(1 - scrolled / range, 0.f, 1.f));
}

// Rows from the top of the screen; controls whose middles lie within half a control's height of
// the row's first one share its row, and a row reads from left to right.
void ReadingOrder(std::vector<Stop>& stops) {
    auto top = [](const Stop& s) { return s.screen.y + s.screen.height; };
    auto middle = [](const Stop& s) { return s.screen.y + s.screen.height * 0.5f; };
    std::stable_sort(stops.begin(), stops.end(),
                     [&](const Stop& a, const Stop& b) { return top(a) > top(b); });
    for (size_t start = 0; start < stops.size();) {
        size_t end = start + 1;
        const float rowMiddle = middle(stops[start]);
        while (end < stops.size() &&
               std::fabs(middle(stops[end]) - rowMiddle) <
                   0.5f * std::min(stops[start].screen.height, stops[end].screen.height)) {
            ++end;
        }
        std::stable_sort(stops.begin() + static_cast<long>(start),
                         stops.begin() + static_cast<long>(end),
                         [](const Stop& a, const Stop& b) { return a.screen.x < b.screen.x; });
        start = end;
    }
}

bool Editing(const UI::EventSystem& events) {
    GameObject* selected = events.currentSelected();
    return selected && selected->GetComponent<UI::InputField>();
}
}  // namespace

std::vector<UI::Selectable*> FocusRing::Stops() const {
    World& world = gameObject().world();
    UI::Canvas::UpdateRootCanvases(world);
    const UI::EventSystem& events = world.GetSystem<UI::EventSystem>();
    std::vector<Stop> stops;
    for (GameObject* root : world.roots()) Collect(*root, events, stops);
    ReadingOrder(stops);
    std::vector<UI::Selectable*> out;
    out.reserve(stops.size());
    for (const Stop& s : stops) out.push_back(s.control);
    return out;
}

void FocusRing::Update() {
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) shown_ = false;
    // Without a key this frame the ring only has to hide once the board takes the keys (asking
    // that costs a raycast, so a hidden ring does not ask).
    if (!Input::anyKeyDown() && !shown_) return;
    if (yieldTo && yieldTo()) {
        shown_ = false;
        return;
    }
    const UI::EventSystem& events = gameObject().world().GetSystem<UI::EventSystem>();
    if (Editing(events)) return;  // the text field has the keys until Enter or Escape
    const bool back = Input::GetKey(KeyCode::Shift) || Input::GetKeyDown(KeyCode::Shift);
    if (Input::TakeKeyDown(KeyCode::Tab)) Move(back ? -1 : 1);
    if (Input::TakeKeyDown(KeyCode::Right) || Input::TakeKeyDown(KeyCode::Down)) Move(1);
    if (Input::TakeKeyDown(KeyCode::Left) || Input::TakeKeyDown(KeyCode::Up)) Move(-1);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        UI::Selectable* control = focused_.get();
        const std::vector<UI::Selectable*> stops = Stops();
        if (shown_ && control && std::find(stops.begin(), stops.end(), control) != stops.end()) {
            Input::TakeKeyDown(KeyCode::Return);
            Input::TakeKeyDown(KeyCode::Space);
            Press(*control);
        }
    }
}

void FocusRing::Move(int step) {
    const std::vector<UI::Selectable*> stops = Stops();
    if (stops.empty()) {
        focused_.reset();
        return;
    }
    const auto at = std::find(stops.begin(), stops.end(), focused_.get());
    const int n = static_cast<int>(stops.size());
    int index = 0;
    if (at == stops.end()) {
        index = step > 0 ? 0 : n - 1;  // the first key shows the ring on the first (or last) stop
    } else if (!shown_) {
        index = static_cast<int>(at - stops.begin());  // shown again where it was
    } else {
        index = (static_cast<int>(at - stops.begin()) + step + n) % n;
    }
    focused_ = stops[static_cast<size_t>(index)];
    shown_ = true;
    Reveal(*focused_);
}

void FocusRing::Press(UI::Selectable& control) {
    if (auto* button = dynamic_cast<UI::Button*>(&control)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<UI::Toggle*>(&control)) {
        UI::PointerEventData data;
        toggle->OnPointerClick(data);
    } else if (dynamic_cast<UI::InputField*>(&control)) {
        control.gameObject().world().GetSystem<UI::EventSystem>().SetSelectedGameObject(
            &control.gameObject());
    }
}

void FocusRing::LateUpdate() {
    Follow();
}

void FocusRing::Follow() {
    UI::Image* picture = ring.get();
    if (!picture) return;
    UI::Selectable* control = focused_.get();
    if (shown_ && !(yieldTo && yieldTo())) {
        // A popup opened over it, or it went: once what is on top has settled (a popup zooms in),
        // the ring moves to its first control.
        const UI::EventSystem& events = gameObject().world().GetSystem<UI::EventSystem>();
        if (control && (!control->isActiveAndEnabled() || !control->IsInteractable() ||
                        !Reachable(*control, ScreenRect(control->transform()), events))) {
            focused_.reset();
            control = nullptr;
            lostFrames_ = 0;
        }
        if (!control && ++lostFrames_ >= kSettleFrames) {
            const std::vector<UI::Selectable*> stops = Stops();
            focused_ = stops.empty() ? nullptr : stops.front();
            control = focused_.get();
        }
    }
    const bool visible = shown_ && control && !(yieldTo && yieldTo());
    if (picture->gameObject().activeSelf() != visible) picture->gameObject().SetActive(visible);
    if (!visible) return;
    Transform& t = picture->transform();
    Transform* layer = t.parent();
    if (!layer) return;
    // The control's corners in the layer's own units, the layer's pivot at its origin.
    Vector3 c[4];
    control->transform().GetWorldCorners(c);
    const Vector3 a = layer->InverseTransformPoint(c[0]);
    const Vector3 b = layer->InverseTransformPoint(c[2]);
    const Rect lr = layer->rect();
    const Vector2 centre{(a.x + b.x) * 0.5f - (lr.x + lr.width * 0.5f),
                         (a.y + b.y) * 0.5f - (lr.y + lr.height * 0.5f)};
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition(centre);
    t.SetSizeDelta(
        {std::fabs(b.x - a.x) + 2 * kRingPadding, std::fabs(b.y - a.y) + 2 * kRingPadding});
}
