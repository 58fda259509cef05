#include "game/scene/ui/NoticeUi.h"

#include "game/modes/NotifyPanel.h"
#include "game/modes/StorageNotice.h"
#include "game/scene/ui/InterfaceContext.h"

using namespace platform;

namespace {
constexpr Vector2 kStripSize{860, 120};
constexpr float kHeightOnScreen = 0.64f;  // of the frame, from the bottom
}  // namespace

void NoticeUi::Build(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    GameObject* panel = ui.Node(context.overlay, "NotifyPanel", {0.5f, kHeightOnScreen}, {0, 0},
                                {kStripSize.x, kStripSize.y});
    // Built active so that it registers; Show brings it back.
    auto* notice = panel->AddComponent<NotifyPanel>();

    GameObject* strip = ui.Node(&panel->transform(), "Strip", {0.5f, 0.5f}, {0, 0}, kStripSize);
    // A dark pill; the track picture is the game's rounded dark surface.
    UI::Image* background =
        ui.Picture(strip,
                   ui.Sprite("notice_strip", ui.Pixels(kStripSize.x), ui.Pixels(kStripSize.y),
                             [w = ui.Pixels(kStripSize.x), h = ui.Pixels(kStripSize.y)](
                                 const ArtFactory& a) { return a.ProgressTrack(w, h); }),
                   Color::white().WithAlpha(0.94f));
    background->SetRaycastTarget(false);
    GameObject* line = ui.Fill(&strip->transform(), "Text");
    line->transform().SetOffsetMin({56, 12});
    line->transform().SetOffsetMax({-56, -12});
    UI::Text* text = ui.Label(line, "", ui.theme().fontBody, ui.theme().textPrimary);
    UiFactory::BestFit(text, 20, ui.theme().fontBody);
    text->SetShadow(true, ui.theme().shadow, {0, -2});

    notice->background = background;
    notice->notifyText = text;
    strip->SetActive(false);
    panel->SetActive(false);

    // Beside the panel, which is put away: it watches whether progress can be saved.
    GameObject* watcher = ui.Node(context.overlay, "StorageNotice", {0.5f, 0.5f}, {0, 0}, {0, 0});
    watcher->AddComponent<StorageNotice>()->panel = notice;
}
