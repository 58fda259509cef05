/*
 * Turns touches, hover and scrolling into handler calls. OnFrameStart lays out the canvases and
 * then feeds the touch phase to ProcessPress, ProcessMove or ProcessRelease, which share one event
 * record, data_, from the press to the release. The press picks the object that is pressed and the
 * one that would be dragged, and the later steps work on those whatever lies under the pointer by
 * then. Hover and scroll follow with raycasts of their own. Raycasts walk the current world's
 * graphics, so without a current world they find nothing.
 */
#include "platform/engine/ui/EventSystem.h"

#include "platform/engine/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasWalker.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/Graphic.h"

namespace platform::UI {

using namespace ExecuteEvents;

EventSystem* EventSystem::current() {
    World* world = World::Current();
    return world ? &world->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::OnFrameStart() {
    World* world = World::Current();
    if (!world) return;
    Canvas::UpdateRootCanvases(*world);
    if (!enabled_) return;
    const InputState& in = *Input::state();
    bool pointerChanged = false;
    if (in.hasTouch) {
        const Touch& t = in.touch;
        switch (t.phase) {
            case TouchPhase::Began:
                // A new touch while a press is still active ends the old one first, before the
                // position is overwritten, so the old object gets its pointer up where it last was
                // and no click.
                if (pressActive_) CancelPress();
                data_.position = t.position;
                ProcessPress();
                pointerChanged = true;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (pressActive_) {
                    data_.delta = t.position - data_.position;
                    data_.position = t.position;
                    ProcessMove();
                }
                pointerChanged = t.phase == TouchPhase::Moved;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (pressActive_) {
                    data_.delta = t.position - data_.position;
                    data_.position = t.position;
                    // The last displacement may arrive with the release. Running it as a move
                    // first lets it start a drag: from (100, 100) to (112, 100) is 12 pixels, past
                    // the default threshold of 10, so a draggable object gets a drag and no click
                    // follows.
                    if (data_.delta != Vector2{}) ProcessMove();
                    ProcessRelease(t.phase == TouchPhase::Canceled);
                }
                pointerChanged = true;
                break;
        }
    }
    const Vector2 pointer = in.hasTouch ? in.touch.position : in.pointerPosition;
    // A touch held still does not set pointerChanged, so it costs a raycast only when the position
    // or the world's activity differs from the last look. hasHoverPosition_ forces the first one.
    if (pointerChanged || !hasHoverPosition_ || pointer != hoverPosition_ ||
        world->activityVersion() != hoverActivity_) {
        ProcessHover(pointer);
    }
    if (in.scroll != 0) ProcessScroll(pointer, in.scroll);
}

void EventSystem::ProcessPress() {
    data_.delta = {};
    data_.pressPosition = data_.position;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.useDragThreshold = true;
    GameObject* hit = RaycastTop(data_.position);
    data_.pointerCurrent = hit;
    pressActive_ = true;
    pressOverUI_ = hit != nullptr;

    // A press elsewhere ends the current selection (an input field stops editing).
    if (GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // With no down handler the nearest click handler stands in as the pressed object, so something
    // that only handles clicks can still be clicked.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    data_.pointerPress = pressed;
    data_.rawPointerPress = hit;
    data_.pointerDrag = GetEventHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(
        data_.pointerDrag.get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessMove() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        // The distance is measured from the press, not from the last frame: (100, 100) to (106,
        // 108) is exactly 10 and starts a drag at the default threshold. With useDragThreshold
        // cleared, the first nonzero delta is enough.
        const bool beyond = (data_.position - data_.pressPosition).Magnitude() >= dragThreshold_;
        const bool moving = data_.delta != Vector2{};
        if (!(beyond || (!data_.useDragThreshold && moving))) return;
        data_.dragging = true;
        data_.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // The drag takes the pointer over: the pressed object is let go, without a click.
        GameObject* press = data_.pointerPress.get();
        // An object that is both pressed and dragged keeps its press, and gets its pointer up at
        // the release instead.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.pointerPress.reset();
            data_.rawPointerPress.reset();
        }
    }
    // The move that starts a drag also sends its first OnDrag. The target is read from data_ again
    // because the handlers just called may have destroyed it.
    if (data_.delta != Vector2{}) {
        Execute<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::ProcessRelease(bool canceled) {
    GameObject* hit = RaycastTop(data_.position);
    data_.pointerCurrent = hit;
    GameObject* press = data_.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
    // The press is read again after the pointer up, since that handler may have destroyed the
    // object. A click also needs the nearest click handler under the pointer to be the pressed
    // object itself.
    if (!canceled && press && data_.pointerPress.get() == press && press == clickTarget &&
        data_.eligibleForClick) {
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging) {
        Execute<IEndDragHandler>(data_.pointerDrag.get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Cleared only after up, click and end drag have gone out, so those handlers can still read
    // the press and drag in data_.
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    data_.pointerDrag.reset();
    data_.dragging = false;
    data_.eligibleForClick = false;
    pressActive_ = false;
}

void EventSystem::CancelPress() {
    if (!pressActive_) return;
    ProcessRelease(true);
}

void EventSystem::ProcessHover(Vector2 position) {
    hasHoverPosition_ = true;
    hoverPosition_ = position;
    GameObject* hit = RaycastTop(position);
    GameObject* target = GetEventHandler<IPointerEnterHandler>(hit);
    GameObject* previous = data_.pointerEnter.get();
    if (target != previous) {
        // Stored before the handlers run, so they see the new target. Moving between two children
        // of the same enter handler leaves the target unchanged and sends nothing.
        data_.pointerEnter = target;
        Execute<IPointerExitHandler>(previous,
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
        Execute<IPointerEnterHandler>(target,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
    // What the handlers turn on or off does not ask for another look (no flicker between two).
    if (World* world = World::Current()) hoverActivity_ = world->activityVersion();
}

void EventSystem::ProcessScroll(Vector2 position, float scroll) {
    data_.scrollDelta = {0, scroll};
    GameObject* hit = RaycastTop(position);
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data_); });
    // The record is shared with the other events, so the scroll amount must not outlive this call.
    data_.scrollDelta = {};
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    World* world = World::Current();
    if (!world) return hits;
    std::vector<WalkedGraphic> graphics;
    WalkCanvases(*world, WalkPurpose::Raycasting, graphics);
    // The walk is in draw order, so going backwards puts the topmost hit first. The depth stored
    // is the index in the walk, not in the hits. The cast before the subtraction makes an empty
    // list start at -1 and skip the loop.
    for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
        const WalkedGraphic& w = graphics[i];
        if (!w.graphic->raycastTarget()) continue;
        if (w.clipped && !(screenPoint.x >= w.clip.xMin() && screenPoint.x <= w.clip.xMax() &&
                           screenPoint.y >= w.clip.yMin() && screenPoint.y <= w.clip.yMax())) {
            continue;
        }
        if (!w.graphic->Raycast(screenPoint)) continue;
        hits.push_back({&w.graphic->gameObject(), w.graphic, w.sortingOrder, i});
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (go == selected_.get()) return;
    GameObject* previous = selected_.get();
    // Changed before the handlers run, so a handler that asks for the current selection, or sets
    // the same one again, does not start a second round.
    selected_ = go;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else, or destroyed the new object; then it is
    // not told that it was selected.
    if (selected_.get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // While disabled, OnFrameStart returns before it looks at touches and would miss the release,
    // so the press and any drag are ended here.
    if (!enabled) CancelPress();
    enabled_ = enabled;
}

}  // namespace platform::UI
