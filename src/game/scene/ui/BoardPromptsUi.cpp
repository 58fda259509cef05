/*
 * Builds two strips on the same line above the board: the offer of a booster when no piece fits,
 * and the hint for choosing a booster's target. The offer comes first because the hint keeps a
 * pointer to it. In both, the component sits on a root that stays active while its child panel
 * starts hidden, so hiding the panel does not switch the component off. The rings go into the
 * button frames that BoosterManager already holds, so the booster row has to be built before this.
 */
#include "game/scene/ui/BoardPromptsUi.h"

#include "common/framework/ScreenManager.h"
#include "common/services/LocalizedText.h"
#include "game/board/PieceManager.h"
#include "game/menus/SoundButton.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/BoosterTargetHint.h"
#include "game/modes/NoRoomPrompt.h"
#include "game/scene/BoardBuilder.h"
#include "game/scene/GameScene.h"
#include "game/scene/ui/BoostersUi.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/WorldAnchoredRect.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Painter.h"
#include "platform/services/Log.h"

using namespace platform;

namespace {
// Above the board and above the timed mode's bar along its top edge, under the score.
constexpr float kLineY = BoardBuilder::kBoardCentreY + 5.3f + 1.4f;
constexpr float kBoardHalfWidth = 5;
constexpr float kStripHeight = 92;
constexpr Vector2 kDeclineSize{270, 68};
constexpr float kRingScale = 1.5f;  // of the booster button

// Takes the first screen whose id is "play" and skips null entries. If there is none, the prompts
// are still built, under the general screens layer.
Transform* PlayScreen(InterfaceContext& context) {
    for (const auto& screen : context.screenManager.screens) {
        if (screen && screen->Id() == "play") return &screen->transform();
    }
    Log::Warning("BoardPromptsUi: no play screen; the prompts go on the screens layer");
    return context.screens;
}

// A node that spans the board's width on the line above it.
GameObject* OverBoard(UiFactory& ui, Transform* parent, const std::string& name) {
    // The width starts at 0 because WorldAnchoredRect sets it from the two world points, which lie
    // at x = -5 and x = 5.
    GameObject* node = ui.Node(parent, name, {0.5f, 0.5f}, {0, 0}, {0, kStripHeight});
    auto* follow = node->AddComponent<WorldAnchoredRect>();
    follow->left = {-kBoardHalfWidth, kLineY, 0};
    follow->right = {kBoardHalfWidth, kLineY, 0};
    return node;
}

// The dark rounded strip of the game's notices, with a label; touches pass through both.
UI::Text* Strip(UiFactory& ui, GameObject* panel, float rightInset) {
    // The picture is painted for a nominal width of 1000, while the panel's real width follows the
    // board. Both strips ask for it by the same name and size.
    const int w = ui.Pixels(1000), h = ui.Pixels(kStripHeight);
    UI::Image* back =
        ui.Picture(panel,
                   ui.Sprite("board_prompt_strip", w, h,
                             [w, h](const ArtFactory& a) { return a.ProgressTrack(w, h); }),
                   Color::white().WithAlpha(0.94f));
    back->SetRaycastTarget(false);
    GameObject* line = ui.Fill(&panel->transform(), "Text");
    line->transform().SetOffsetMin({40, 8});
    // The inset is measured from the right edge. The hint passes 40, matching the left side; the
    // offer passes 270 + 40 = 310 to leave room for its decline button.
    line->transform().SetOffsetMax({-rightInset, -8});
    UI::Text* text = ui.Label(line, "", ui.theme().fontBody, ui.theme().textPrimary);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(20, ui.theme().fontBody);
    text->SetShadow(true, ui.theme().shadow, {0, -2});
    text->SetRaycastTarget(false);
    return text;
}

// The stops are fractions of the radius. With size 200 the ring is clear up to 55 pixels from the
// centre, strongest at 72 and clear again at 100, so both edges are soft.
Image Ring(const Theme& theme, int size) {
    Image image(size, size);
    Painter p(image);
    const Vector2 c{size / 2.f, size / 2.f};
    p.FillCircle(c, size / 2.f,
                 Painter::Fill::Radial(c, size / 2.f,
                                       {{0.55f, theme.textAccent.WithAlpha(0)},
                                        {0.72f, theme.textAccent.WithAlpha(0.95f)},
                                        {1, theme.textAccent.WithAlpha(0)}}));
    return image;
}

// A golden ring that swells and fades behind the booster's button, over and over.
GameObject* HelpRing(UiFactory& ui, Transform& frame, const SpritePtr& ring) {
    const float size = BoostersUi::kButtonSize * kRingScale;
    GameObject* node = ui.Node(&frame, "HelpRing", {0.5f, 0.5f}, {0, 0}, {size, size});
    // The frame already holds the booster's button, so the ring has to be moved to the front of
    // the child list to be drawn behind it.
    node->transform().SetAsFirstSibling();
    ui.Picture(node, ring)->SetRaycastTarget(false);
    auto* pulse = node->AddComponent<Animation>();
    // Scale and alpha run against each other: the ring is opaque at 0.82 and faintest at 1.08. The
    // first and last keys are equal, so the loop has no jump, and the last key time must stay
    // equal to the clip's 0.9 seconds.
    AnimationCurve scale;
    scale.AddKey(0, 0.82f);
    scale.AddKey(0.45f, 1.08f);
    scale.AddKey(0.9f, 0.82f);
    AnimationCurve alpha;
    alpha.AddKey(0, 1);
    alpha.AddKey(0.45f, 0.45f);
    alpha.AddKey(0.9f, 1);
    AnimationClip clip{"pulse", 0.9f, WrapMode::Loop, {}};
    clip.Add(AnimationTrack::LocalScaleXY(scale)).Add(AnimationTrack::Alpha<UI::Image>(alpha));
    pulse->AddClip(std::move(clip));
    pulse->playAutomatically = true;
    node->SetActive(false);
    return node;
}

// Returns the prompt so that the target hint can refer to it. The prompt is complete even without
// a BoosterManager or a piece manager; it then lacks the rings or the link from the dealer.
NoRoomPrompt* BuildNoRoom(InterfaceContext& context, Transform* screen) {
    UiFactory& ui = context.ui;
    GameObject* root = OverBoard(ui, screen, "NoRoomPrompt");
    auto* prompt = root->AddComponent<NoRoomPrompt>();
    GameObject* panel = ui.Fill(&root->transform(), "Panel");
    UI::Text* text = Strip(ui, panel, kDeclineSize.x + 40);
    text->SetText("No room — use a booster?");
    text->gameObject().AddComponent<Quillon::Common::LocalizedText>();
    // The button's centre is 270 / 2 + 12 = 147 from the right edge, so it covers the span from
    // 282 to 12. The text ends at 310, which leaves a gap of 28.
    UI::Button* decline = ui.LocalizedTextButton(&panel->transform(), "NoRoomDecline", "No, thanks",
                                                 ButtonStyle::Secondary, {1, 0.5f},
                                                 {-kDeclineSize.x / 2 - 12, 0}, kDeclineSize);
    UiFactory::FitLabel(decline);
    // The factory returns only the button, so its label is looked up among the children. This
    // follows FitLabel so that these size limits are the last ones set.
    for (Transform* child : decline->transform().children()) {
        if (auto* label = child->gameObject().GetComponent<UI::Text>()) {
            label->SetResizeTextSizes(18, ui.theme().fontSmall + 2);  // a quiet second choice
        }
    }
    decline->gameObject().AddComponent<SoundButton>();
    Ref<NoRoomPrompt> owner(prompt);
    // The handler copies the Ref and tests it at each click, so nothing is called through an empty
    // one.
    decline->onClick.Subscribe([owner] {
        if (owner) owner->Decline();
    });
    prompt->panel = panel;
    panel->SetActive(false);

    if (BoosterManager* boosters = World::Current()->FindObjectOfType<BoosterManager>()) {
        // The ring is painted at the size HelpRing gives its node, 1.5 times the button, and the
        // one sprite serves all the marks.
        const int px = ui.Pixels(BoostersUi::kButtonSize * kRingScale);
        const SpritePtr ring = ui.Sprite("booster_help_ring", px, px,
                                         [px](const ArtFactory& a) { return Ring(a.theme(), px); });
        // One index serves both arrays, so mark i belongs to booster i in the order of the booster
        // row. A booster without a frame leaves its mark unset.
        for (size_t i = 0; i < prompt->helpMarks.size(); ++i) {
            if (Transform* frame = boosters->rectButtonsBooster[i].get())
                prompt->helpMarks[i] = HelpRing(ui, *frame, ring);
        }
    }
    if (PieceManager* dealer = context.scene.pieceManager.get()) dealer->noRoomPrompt = prompt;
    return prompt;
}

// This strip has no button, so its text uses the full width with equal margins.
void BuildTargetHint(InterfaceContext& context, Transform* screen, NoRoomPrompt* prompt) {
    UiFactory& ui = context.ui;
    GameObject* root = OverBoard(ui, screen, "BoosterTargetHint");
    auto* hint = root->AddComponent<BoosterTargetHint>();
    GameObject* panel = ui.Fill(&root->transform(), "Panel");
    hint->message = Strip(ui, panel, 40);
    hint->panel = panel;
    hint->noRoomPrompt = prompt;
    panel->SetActive(false);
}
}  // namespace

void BoardPromptsUi::Build(InterfaceContext& context) {
    Transform* screen = PlayScreen(context);
    NoRoomPrompt* prompt = BuildNoRoom(context, screen);
    BuildTargetHint(context, screen, prompt);
}
