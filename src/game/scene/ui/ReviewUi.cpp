/*
 * Builds the two views that work on the board once a game is lost, each under the popups layer
 * with a banner between the score displays and the board. The lesson view takes the scene's
 * review, board and ghost line and goes to the look-back listener; the replay takes the board and
 * a full-frame tap target and goes to the game-over popup. Both start with their visible part
 * switched off. The popup and the listener must exist before the build, which fills in their
 * fields.
 */
#include "game/scene/ui/ReviewUi.h"

#include "game/menus/LessonView.h"
#include "game/menus/LookBackListener.h"
#include "game/modes/BoardReplay.h"
#include "game/modes/GameOverPopup.h"
#include "game/scene/GameScene.h"
#include "game/scene/ui/InterfaceContext.h"

using namespace platform;

namespace {
// Between the score displays and the board.
constexpr Vector2 kBannerSize{1040, 206};
constexpr float kBannerTop = 202;

// A dark strip at the top of the frame with a caption and a line under it.
UI::Text* Banner(UiFactory& ui, GameObject* banner, const std::string& captionKey, IconKind icon) {
    const Theme& theme = ui.theme();
    const int w = ui.Pixels(kBannerSize.x), h = ui.Pixels(kBannerSize.y);
    UI::Image* strip =
        ui.Picture(banner,
                   ui.Sprite("review_banner", w, h,
                             [w, h](const ArtFactory& a) { return a.ProgressTrack(w, h); }),
                   Color::white());
    // The strip is just a picture; as a raycast target it could come between a touch and what lies
    // under it.
    strip->SetRaycastTarget(false);
    GameObject* mark = ui.Node(&banner->transform(), "Icon", {0, 1}, {92, -40}, {46, 46});
    ui.Icon(mark, icon)->SetColor(theme.textAccent);
    GameObject* caption =
        ui.Node(&banner->transform(), "Caption", {0, 1}, {128, -16}, {840, 48}, {0, 1});
    ui.LocalizedLabel(caption, captionKey, theme.fontSmall - 2, theme.textAccent,
                      TextAnchor::MiddleLeft);
    // The line stands 18 above the bottom edge and is 122 high, so it reaches 140 of the 206; the
    // caption, 16 to 64 below the top, just clears it.
    GameObject* line = ui.Node(&banner->transform(), "Line", {0.5f, 0}, {0, 18},
                               {kBannerSize.x - 110, 122}, {0.5f, 0});
    UI::Text* text =
        ui.Label(line, "", theme.fontBody, theme.textPrimary, TextAnchor::MiddleCenter);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(20, theme.fontBody);
    text->SetShadow(true, theme.shadow, {0, -2});
    return text;
}

void BuildLessonView(InterfaceContext& context, LookBackListener& lookBack) {
    UiFactory& ui = context.ui;
    GameObject* holder =
        ui.Node(context.popups, "LookBack", {0.5f, 1}, {0, -kBannerTop}, kBannerSize, {0.5f, 1});
    auto* view = holder->AddComponent<LessonView>();
    GameObject* banner = ui.Fill(&holder->transform(), "Banner");
    view->sentence = Banner(ui, banner, "Where the game could have been saved", IconKind::Bulb);
    // The banner goes off but its holder stays on, so the view component on the holder is still
    // active.
    banner->SetActive(false);
    view->banner = banner;
    view->review = context.scene.review;
    view->board = context.scene.board;
    view->ghosts = context.scene.ghostLine;
    lookBack.lesson = view;
}

void BuildReplay(InterfaceContext& context, GameOverPopup& popup) {
    UiFactory& ui = context.ui;
    GameObject* holder = ui.Fill(context.popups, "WatchAgain");
    auto* replay = holder->AddComponent<BoardReplay>();
    // The whole frame takes the tap that skips, and shows nothing but the banner.
    GameObject* overlay = ui.Fill(&holder->transform(), "Overlay");
    ui.Tint(overlay, Color{0, 0, 0, 0}, true);
    auto* skip = overlay->AddComponent<UI::Button>();
    skip->SetTransition(UI::Transition::None);
    // The handler checks a Ref on each tap, so a tap after the replay is gone does nothing.
    Ref<BoardReplay> target(replay);
    skip->onClick.Subscribe([target] {
        if (target) target->Skip();
    });
    GameObject* banner = ui.Node(&overlay->transform(), "Banner", {0.5f, 1}, {0, -kBannerTop},
                                 kBannerSize, {0.5f, 1});
    replay->progress = Banner(ui, banner, "Watching again: tap to skip", IconKind::Play);
    overlay->SetActive(false);
    replay->overlay = overlay;
    replay->board = context.scene.board;
    popup.replay = replay;
}
}  // namespace

void ReviewUi::Build(InterfaceContext& context, GameOverPopup& popup, LookBackListener& lookBack) {
    popup.review = context.scene.review;
    BuildLessonView(context, lookBack);
    BuildReplay(context, popup);
}
