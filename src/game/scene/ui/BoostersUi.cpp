/*
 * Builds the row of booster buttons below the tray, the hammer and the badges over the tray slots,
 * then keeps the buttons' look in step with the boosters' counts. Build creates the widgets and
 * hands BoosterManager its texts, frames, hint entries and world objects; a click goes straight to
 * that manager. Every LateUpdate reads the count texts back and Refresh repaints the slots that
 * changed. One index links the table of kinds, the view's slots and the manager's lists. Build
 * appends to those lists, so it must run only once for a manager, or the indexes no longer match.
 */
#include "game/scene/ui/BoostersUi.h"

#include <functional>
#include <memory>

#include "common/framework/ScreenManager.h"
#include "game/board/PieceManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/SoundButton.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/RewardedAdsPlayButton.h"
#include "game/scene/BoardBuilder.h"
#include "game/scene/GameScene.h"
#include "game/scene/SortingOrders.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/WorldAnchoredRect.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Painter.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/services/Log.h"

using namespace platform;

namespace {
struct Kind {
    BoosterType type;
    IconKind icon;
    const char* name;
};
// The order here is the order on screen from left to right, and also the index into the slots and
// the manager's arrays. Another entry would need room in those arrays and a new anchor spacing,
// since the spacing in Build suits four buttons.
constexpr Kind kKinds[] = {
    {BoosterType::ONE_BLOCK_DESTROY, IconKind::Hammer, "Booster_Hammer"},
    {BoosterType::UNDO, IconKind::Undo, "Booster_Undo"},
    {BoosterType::ROTATE_BLOCK, IconKind::Rotate, "Booster_Rotate"},
    {BoosterType::REMOVE_BLOCK, IconKind::Remove, "Booster_Remove"},
};

constexpr float kBadgeSize = 62;
constexpr Vector2 kAdBadgeSize{92, 56};
// The lowest a tray piece reaches; the row sits halfway from there to the screen's bottom edge.
constexpr float kTrayBottom = BoardBuilder::kTrayY - 1.55f;
constexpr float kBoardHalfWidth = 5;
constexpr int kMarkOrder = SortingOrders::PieceBlock + 4;  // over resting pieces, under a held one
constexpr int kHammerOrder = SortingOrders::Hand - 10;
// A tint for the glyph only; white stands for the untinted, usable state.
constexpr Color kUnusable{0.62f, 0.62f, 0.7f, 1};

// Skips null entries and takes the first screen with the id "play". Without one, the row still
// gets a parent, the general screens layer.
Transform* PlayScreen(InterfaceContext& context) {
    for (const auto& screen : context.screenManager.screens) {
        if (screen && screen->Id() == "play") return &screen->transform();
    }
    Log::Warning("BoostersUi: no play screen; the booster row goes on the screens layer");
    return context.screens;
}

// Makes a square sprite with cellPixels as its pixels per unit, so size / cellPixels is its width
// in world units: 220 pixels at 100 per cell cover 2.2 cells.
SpritePtr WorldSprite(const std::string& name, int size, std::function<Image()> paint,
                      int cellPixels, Vector2 pivot = {0.5f, 0.5f}) {
    return PaintedSprite(name, size, size, static_cast<float>(cellPixels), std::move(paint), pivot);
}

// A wooden handle from the lower left up to a steel head across it at 45 degrees, drawn on a grid
// of 100 x 100 units with y running down.
Image HammerPicture(int size) {
    Image image(size, size);
    Painter p(image);
    // One grid unit in pixels. At size 200 it is 2, so the head's centre at (60, 37) lands on
    // pixel (120, 74).
    const float u = size / 100.f;
    auto at = [u](float x, float y) { return Vector2{x * u, y * u}; };
    const Vector2 head = at(60, 37);
    // The handle already leans at 45 degrees through its end points, while the head is an upright
    // 54 x 22 rectangle turned about its own centre.
    const Painter::Shape handle = Painter::Shape::Capsule(at(20, 82), at(56, 46), 11 * u);
    const Painter::Shape face =
        Painter::Shape::RoundedRect({head.x - 27 * u, head.y - 11 * u, 54 * u, 22 * u}, 4 * u)
            .Rotated(45, head);
    const Color shadow(0.02f, 0.02f, 0.1f, 0.45f);
    // Both shadows are drawn before any solid shape, so the head casts no shadow over the handle.
    p.DropShadow(handle, {0, 2.5f * u}, 2.5f * u, shadow);
    p.DropShadow(face, {0, 2.5f * u}, 2.5f * u, shadow);
    p.Draw(handle, Painter::Fill::Linear(at(24, 74), at(30, 82), Color::Hex(0xD9974F),
                                         Color::Hex(0x8A4F22)));
    p.Draw(Painter::Shape::Capsule(at(21, 78), at(30, 69), 13 * u),
           Color::Hex(0x3A3F63));  // the grip
    // Drawn after the handle so that it covers the handle's upper end.
    p.Draw(face, Painter::Fill::Linear(at(44, 22), at(76, 52),
                                       {{0, Color::Hex(0xF4F7FF)},
                                        {0.5f, Color::Hex(0xAAB3CF)},
                                        {1, Color::Hex(0x6B7396)}}));
    // The collar is 26 units high against the head's 22, so it stands out by 2 on either side. It
    // turns about the same point as the head and stays square to it.
    p.Draw(Painter::Shape::RoundedRect({head.x - 6 * u, head.y - 13 * u, 12 * u, 26 * u}, 3 * u)
               .Rotated(45, head),
           Color::Hex(0x4B5275));  // the collar round the handle
    p.Draw(Painter::Shape::Capsule(at(45, 30), at(62, 13), 3 * u),
           Color(1, 1, 1, 0.55f));  // the shine
    return image;
}

// The hammer swings about a grip halfway down its handle, which sits 0.5 to the right of the
// target cell: raised back, then down so that its head lands on the cell.
GameObject* MakeHammer(World& world, int cellPixels) {
    GameObject* hammer = world.CreateGameObject("Hammer");
    auto* picture = hammer->AddComponent<SpriteRenderer>();
    // The picture is 2.2 cells wide, since the sprite is made with cellPixels to the unit.
    const int px = static_cast<int>(cellPixels * 2.2f);
    // The pivot is the point the swing turns about, so moving it changes where the head lands. The
    // number of pixels is captured by value for the painter.
    picture->SetSprite(WorldSprite("booster_hammer", px, [px] { return HammerPicture(px); },
                                   cellPixels, {0.44f, 0.45f}));
    // The picture is drawn with its head at the upper right; flipping it turns the head to the
    // left, towards the target cell.
    picture->SetFlipX(true);
    picture->SetSortingOrder(kHammerOrder);
    auto* animation = hammer->AddComponent<Animation>();
    // The hammer draws back to -30 degrees by 0.14 seconds, strikes at 46 by 0.25, bounces to 36
    // and settles at 42.
    AnimationCurve swing;
    swing.AddKey(0, -5);
    swing.AddKey(0.14f, -30);
    swing.AddKey(0.25f, 46);
    swing.AddKey(0.33f, 36);
    swing.AddKey(0.55f, 42);
    // Timed to the swing: the hammer grows as it is raised, is back at full size at the strike
    // (0.25) and dips to 0.92 just after it, which gives the blow its weight.
    AnimationCurve size;
    size.AddKey(0, 0.7f);
    size.AddKey(0.12f, 1.05f);
    size.AddKey(0.25f, 1);
    size.AddKey(0.3f, 0.92f);
    size.AddKey(0.4f, 1);
    // Plays once, and its length equals the time of the last swing key; the two have to change
    // together.
    AnimationClip blow{"blow", 0.55f, WrapMode::Once, {}};
    blow.Add(AnimationTrack::RotationZ(swing)).Add(AnimationTrack::LocalScaleXY(size));
    animation->AddClip(std::move(blow));
    hammer->SetActive(false);
    return hammer;
}

// A badge over a corner of each tray slot with the glyph of the armed piece booster.
std::vector<Ref<GameObject>> MakeTrayMarks(World& world, const SceneArt& art,
                                           const ArtFactory& look, IconKind icon,
                                           PieceManager& dealer) {
    // Holds one mark for each slot present, in slot order; an empty slot adds nothing.
    std::vector<Ref<GameObject>> marks;
    const int px = art.cellPixels;
    // Both sprites are made once, ahead of the loop, and shared by the marks.
    const SpritePtr disc = WorldSprite(
        "tray_mark_disc", px, [look, px] { return look.RoundButton(ButtonStyle::Accent, px); }, px);
    // The glyph has 0.6 of the disc's pixels at the same pixels per unit, so it fills 0.6 of the
    // disc's width.
    const int glyphPx = static_cast<int>(px * 0.6f);
    const SpritePtr glyph = WorldSprite(
        std::string("tray_mark_") + std::string(IconName(icon)), glyphPx,
        [icon, glyphPx] { return ArtFactory::Icon(icon, glyphPx); }, px);
    for (const auto& slot : dealer.pointsPlaceBlock) {
        if (!slot) continue;
        // The mark becomes a sibling of the slot, so its position is the slot's local position
        // plus the corner offset: a slot at (3, 0) puts its mark at (4.25, 1.05).
        Transform* tray = slot->transform().parent();
        GameObject* mark =
            world.CreateGameObject(std::string("Mark_") + std::string(IconName(icon)), tray);
        mark->transform().SetLocalPosition(slot->transform().localPosition() +
                                           Vector3{1.25f, 1.05f, 0});
        auto* back = mark->AddComponent<SpriteRenderer>();
        back->SetSprite(disc);
        back->SetSortingOrder(kMarkOrder);
        // As a child of the mark, the glyph pulses and hides together with the disc.
        GameObject* front = world.CreateGameObject("Glyph", &mark->transform());
        auto* sign = front->AddComponent<SpriteRenderer>();
        sign->SetSprite(glyph);
        sign->SetSortingOrder(kMarkOrder);
        auto* pulse = mark->AddComponent<Animation>();
        // Starts and ends at 0.9, so the 0.8-second loop runs without a jump.
        AnimationCurve scale;
        scale.AddKey(0, 0.9f);
        scale.AddKey(0.4f, 1.08f);
        scale.AddKey(0.8f, 0.9f);
        AnimationClip clip{"pulse", 0.8f, WrapMode::Loop, {}};
        clip.Add(AnimationTrack::LocalScaleXY(scale));
        pulse->AddClip(std::move(clip));
        pulse->playAutomatically = true;
        mark->SetActive(false);
        marks.emplace_back(mark);
    }
    return marks;
}
}  // namespace

// Needs a current world. Returns null, with nothing built, when the scene has no BoosterManager;
// otherwise returns the view that sits on the row's own node.
BoostersUi* BoostersUi::Build(InterfaceContext& context) {
    World& world = *World::Current();
    auto* manager = world.FindObjectOfType<BoosterManager>();
    if (!manager) {
        Log::Warning("BoostersUi: no booster manager in the scene");
        return nullptr;
    }
    UiFactory& ui = context.ui;
    GameObject* bar = ui.Node(PlayScreen(context), "Boosters", {0.5f, 0.5f}, {0, 0},
                              {0, kBarHeight});  // the width follows the board
    auto* follow = bar->AddComponent<WorldAnchoredRect>();
    follow->left = {-kBoardHalfWidth, kTrayBottom, 0};
    follow->right = {kBoardHalfWidth, kTrayBottom, 0};
    follow->towardsScreenBottom = 0.5f;
    auto* view = bar->AddComponent<BoostersUi>();
    view->manager_ = manager;

    const int buttonPx = ui.Pixels(kButtonSize);
    // The outer lambda may hold the factory by reference because it is used only inside Build. The
    // painter it passes on captures its values by copy.
    const auto round = [&ui](const std::string& name, ButtonStyle style, int px) {
        return ui.Sprite(name, px, px,
                         [style, px](const ArtFactory& a) { return a.RoundButton(style, px); });
    };
    const int badgePx = ui.Pixels(kBadgeSize);
    const int adW = ui.Pixels(kAdBadgeSize.x), adH = ui.Pixels(kAdBadgeSize.y);
    // The sprites for all looks are made up front, so Refresh only has to swap pointers.
    view->sprites_.face = round("booster_face", ButtonStyle::Round, buttonPx);
    view->sprites_.faceEmpty = round("booster_face_empty", ButtonStyle::Disabled, buttonPx);
    view->sprites_.badgeCount =
        ui.Sprite("booster_badge", badgePx, badgePx,
                  [badgePx](const ArtFactory& a) { return a.Badge(badgePx); });
    view->sprites_.badgeAd = ui.Sprite(
        "booster_badge_ad", adW, adH,
        [adW, adH](const ArtFactory& a) { return a.Button(ButtonStyle::Accent, adW, adH); });
    view->sprites_.badgeEmpty = round("booster_badge_empty", ButtonStyle::Disabled, badgePx);

    GameManager* gm = context.scene.gameManager.get();
    Ref<BoosterManager> owner(manager);
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        const Kind& kind = kKinds[i];
        // The anchors fall at 0.125, 0.375, 0.625 and 0.875, the centres of four equal columns, so
        // the buttons spread with the width of the board.
        GameObject* frame =
            ui.Node(&bar->transform(), kind.name, {0.125f + 0.25f * static_cast<float>(i), 0.5f},
                    {0, 0}, {kButtonSize, kButtonSize});
        UI::Button* button = ui.IconButton(&frame->transform(), "Button", kind.icon,
                                           ButtonStyle::Round, {0.5f, 0.5f}, {0, 0}, kButtonSize);
        button->gameObject().AddComponent<SoundButton>();
        // The game manager owns the button's own switch; the video check holds presses above it.
        auto* offer = button->gameObject().AddComponent<RewardedAdsPlayButton>();
        offer->gate = frame->AddComponent<UI::CanvasGroup>();
        // This check takes the position in the row, while the click below passes the booster
        // type's enum value. The two numbers need not be equal and must not be swapped.
        offer->offersVideo = [owner, index = static_cast<int>(i)] {
            return owner && owner->OffersVideo(index);
        };
        const int value = static_cast<int>(kind.type);
        button->onClick.Subscribe([owner, value] {
            if (owner) owner->OnEventUseBooster(value);
        });
        // Hangs on the frame's top right corner, pulled in by 18 each way. It is made after the
        // button so that it lies on top, and it takes no raycasts, so presses on it still reach
        // the button.
        GameObject* badge =
            ui.Node(&frame->transform(), "Badge", {1, 1}, {-18, -18}, {kBadgeSize, kBadgeSize});
        UI::Image* badgeImage = ui.Picture(badge, view->sprites_.badgeCount);
        badgeImage->SetRaycastTarget(false);
        GameObject* count = ui.Fill(&badge->transform(), "Count");
        count->transform().SetOffsetMin({0, 4});
        UI::Text* text = ui.Label(count, "", ui.theme().fontSmall + 4, ui.theme().textPrimary);
        text->SetShadow(true, ui.theme().shadow, {0, -2});

        // The slot keeps just the parts that Refresh repaints.
        Slot& slot = view->slots_[i];
        slot.button = button;
        slot.face = button->gameObject().GetComponent<UI::Image>();
        // The factory returns only the button, so its first child is taken as the glyph. If there
        // is no child, icon stays unset and Refresh leaves out the tint.
        if (Transform* glyph =
                button->transform().childCount() > 0 ? button->transform().GetChild(0) : nullptr) {
            slot.icon = glyph->gameObject().GetComponent<UI::Image>();
        }
        slot.badge = badgeImage;

        // The label starts empty and is handed to the manager; Refresh never writes the number
        // itself, it only sets the look around it.
        manager->textBooster[i] = text;
        manager->rectButtonsBooster[i] = &frame->transform();
        HintInfor hint;
        hint.boosterType = kind.type;
        hint.start = 1;
        hint.unlockGame = 0;
        const IconKind icon = kind.icon;
        hint.iconSprite = ui.Sprite(std::string("booster_icon_") + std::string(IconName(icon)),
                                    buttonPx, buttonPx, [icon, buttonPx](const ArtFactory&) {
                                        return ArtFactory::IconWithShadow(icon, buttonPx);
                                    });
        // One entry is appended per button, in table order, which is what lets LateUpdate pair
        // slot i with entry i.
        manager->hintInfors.push_back(hint);
        // The button is also registered with the game manager, when there is one.
        if (gm) gm->buttonsInGame.emplace_back(button);
    }

    const SceneArt& art = context.scene.art;
    GameObject* hammer = MakeHammer(world, art.cellPixels);
    manager->hammerObj = hammer;
    // Taken from the hammer's own node, so both fields refer to the same object.
    manager->hammerAnimation = hammer->GetComponent<Animation>();
    // Without a piece manager there are no slots to mark. Both sets sit at the same offset from
    // their slots, so they would overlap if shown together.
    if (PieceManager* dealer = context.scene.pieceManager.get()) {
        manager->rotationIcons = MakeTrayMarks(world, art, ui.art(), IconKind::Rotate, *dealer);
        manager->removeIcons = MakeTrayMarks(world, art, ui.art(), IconKind::Remove, *dealer);
    }
    return view;
}

// Polls the manager every frame, so a change in a count needs no notice to this view. The loop
// stops at the shorter of the two lists, which keeps it in range while there are fewer entries
// than slots.
void BoostersUi::LateUpdate() {
    BoosterManager* manager = manager_.get();
    if (!manager) return;
    for (size_t i = 0; i < slots_.size() && i < manager->hintInfors.size(); ++i) {
        Refresh(slots_[i], BoosterManager::CountText(manager->hintInfors[i]));
    }
}

// Derives the look from the count text: "AD" gives Ad, "0" gives Empty, and anything else, such as
// "3", gives Count.
void BoostersUi::Refresh(Slot& slot, const std::string& count) {
    const Look look = count == "AD" ? Look::Ad : count == "0" ? Look::Empty : Look::Count;
    // A slot whose button is gone counts as unusable. The Ad look can be usable, since it depends
    // only on the button being interactable.
    const bool usable = look != Look::Empty && slot.button && slot.button->IsInteractable();
    // This runs for every slot in every frame, so it stops here unless something visible has
    // changed. Both values must be stored below, or the repaint would repeat each frame.
    if (look == slot.look && usable == slot.usable) return;
    slot.look = look;
    slot.usable = usable;
    // The face follows the look alone, while the glyph's tint follows usability. A button that is
    // locked with 3 boosters left keeps its normal face and count badge, and only its glyph turns
    // dull.
    if (slot.face) slot.face->SetSprite(look == Look::Empty ? sprites_.faceEmpty : sprites_.face);
    if (slot.icon) slot.icon->SetColor(usable ? Color::white() : kUnusable);
    if (UI::Image* badge = slot.badge.get()) {
        badge->SetSprite(look == Look::Ad      ? sprites_.badgeAd
                         : look == Look::Empty ? sprites_.badgeEmpty
                                               : sprites_.badgeCount);
        // The ad badge is a 92 x 56 pill and the others are 62 x 62, so the size is set on each
        // change; otherwise a count would keep the wide shape after an ad.
        badge->transform().SetSizeDelta(look == Look::Ad ? kAdBadgeSize
                                                         : Vector2{kBadgeSize, kBadgeSize});
    }
}
