/*
 * Prepares the prefab for a bomb on a cell and stores it in the TemplatesManager; no bomb is
 * created at this point. Build paints three sprites and passes them in a BombArt to BombTemplate,
 * whose callback assembles the node tree of each instance. The callback holds its own copy of the
 * sprite pointers, so it does not rely on Build's locals. It gives BombItem the body, the number,
 * both number colours and the warning particles. Without a TemplatesManager, Build logs a warning
 * and paints nothing.
 */
#include "game/scene/ui/BombModeUi.h"

#include <memory>

#include "game/board/TemplatesManager.h"
#include "game/modes/BombItem.h"
#include "game/scene/GameScene.h"
#include "game/scene/SortingOrders.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/InterfaceContext.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Painter.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

using namespace platform;

namespace {
// The body, its number and the swelling rings share this order; the beating alarm ring is one
// above it.
constexpr int kBombOrder = SortingOrders::CellBlock + 1;  // on its block, under the line highlight
constexpr Color kWarningRed = Color::Hex(0xFF3B3B);
constexpr float kBodyScale = 1.12f;  // the sphere fills most of its cell
constexpr float kBeatSeconds = 0.55f;
constexpr Color kWarningNumber = Color::Hex(0xFF4D4D);

// Painted white so that the particles' start colour can tint it red. The line is centred on 0.4 of
// the size, so its outer edge at 0.45 stays inside the picture.
Image Ring(int size) {
    Image image(size, size);
    Painter p(image);
    const Vector2 c{size / 2.f, size / 2.f};
    p.FillRing(c, size * 0.4f, size * 0.1f, Painter::Fill(Color::white()));
    return image;
}

// A thick red ring edged in white on both sides, so that it reads on a red block as on any other.
Image AlarmRing(int size) {
    Image image(size, size);
    Painter p(image);
    const Vector2 c{size / 2.f, size / 2.f};
    const float r = size * 0.4f;
    // White goes first and the narrower red over it. At 100 pixels the white covers radii 31.5 to
    // 48.5 and the red 34.5 to 45.5, leaving 3 pixels of white on each side. A much wider white
    // band would be cut off at radius 50.
    p.FillRing(c, r, size * 0.17f, Painter::Fill(Color::white()));
    p.FillRing(c, r, size * 0.11f, Painter::Fill(kWarningRed));
    return image;
}

struct BombArt {
    SpritePtr body, ring, alarm;
};

// Keys are added in the order given, as pairs of time and value.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [t, v] : keys) curve.AddKey(t, v);
    return curve;
}

// A bold ring round the bomb beats fast, and red rings swell out of it one after the other.
void AddWarning(GameObject& warning, const BombArt& art) {
    World& world = warning.world();
    GameObject* ring = world.CreateGameObject("Alarm", &warning.transform());
    auto* picture = ring->AddComponent<SpriteRenderer>();
    picture->SetSprite(art.alarm);
    picture->SetSortingOrder(kBombOrder + 1);
    auto* beat = ring->AddComponent<Animation>();
    AnimationClip clip{"beat", kBeatSeconds, WrapMode::Loop, {}};
    // The ring swells to 1.22 in the first 30% of the beat, about 0.165 seconds, and takes the
    // rest to sink back, which gives a sharp knock. Start and end values match, so the loop is
    // seamless.
    clip.Add(AnimationTrack::LocalScaleXY(Keys({{0, 1.0f}, {kBeatSeconds * 0.3f, 1.22f}, {kBeatSeconds, 1.0f}})))
        .Add(AnimationTrack::Alpha<SpriteRenderer>(Keys({{0, 1.f}, {kBeatSeconds * 0.3f, 0.8f}, {kBeatSeconds, 1.f}})));
    beat->AddClip(std::move(clip));
    beat->playAutomatically = true;

    auto* rings = warning.AddComponent<ParticleSystem>();
    rings->duration = 0.7f;
    rings->looping = true;
    // The particles do not start by themselves; BombTemplate hands the system to the BombItem as
    // eff_warning.
    rings->playOnAwake = false;
    rings->rateOverTime = 0;
    // With no steady rate, one ring is emitted at the start of each 0.7-second cycle. It also
    // lives 0.7 seconds, so a ring has faded out by the time the next appears. Its size runs from
    // 1.1 x 0.8 = 0.88 to 1.1 x 2 = 2.2.
    rings->bursts = {{0, 1}};
    rings->startLifetime = {0.7f, 0.7f};
    rings->startSpeed = {0, 0};
    rings->startSize = {1.1f, 1.1f};
    rings->startColor = {kWarningRed, kWarningRed};
    rings->sizeOverLifetime = AnimationCurve::Linear(0, 0.8f, 1, 2.0f);
    rings->alphaOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    rings->sprite = art.ring;
    // Simulated in local space, so the rings stay with the bomb if it moves.
    rings->simulationSpace = ParticleSystem::SimulationSpace::Local;
    rings->sortingOrder = kBombOrder;
}

Prefab BombTemplate(const BombArt& art) {
    return Prefab{"BombItem", false, true, [art](GameObject& root) {
                      World& world = root.world();
                      auto* bomb = root.AddComponent<BombItem>();
                      GameObject* warning = world.CreateGameObject("Warning", &root.transform());
                      AddWarning(*warning, art);
                      // The alarm ring and the particles both hang on this node, so one switch
                      // hides the whole warning.
                      warning->SetActive(false);
                      GameObject* body = world.CreateGameObject("Body", &root.transform());
                      auto* picture = body->AddComponent<SpriteRenderer>();
                      picture->SetSprite(art.body);
                      picture->SetSortingOrder(kBombOrder);
                      // The number is a child of the body, so this scale also applies to its
                      // offset and font: -0.07 becomes about -0.078 on the cell.
                      body->transform().SetLocalScale({kBodyScale, kBodyScale, 1});
                      // The number sits on the sphere, which lies a little left of and below the
                      // picture's centre.
                      GameObject* number = world.CreateGameObject("Step", &body->transform());
                      number->transform().SetLocalPosition({-0.02f, -0.07f, 0});
                      auto* text = number->AddComponent<TextMesh>();
                      text->SetFontSize(0.42f);
                      text->SetBold(true);
                      text->SetColor(Color::white());
                      text->SetOutline(true, Color(0, 0, 0, 0.55f), {0.025f, -0.025f});
                      text->SetSortingOrder(kBombOrder);
                      bomb->stepColor = Color::white();
                      bomb->stepWarningColor = kWarningNumber;
                      bomb->bugStandObj = body;
                      bomb->eff_warning = warning->GetComponent<ParticleSystem>();
                      bomb->stepText = text;
                  }};
}
}  // namespace

void BombModeUi::Build(InterfaceContext& context) {
    TemplatesManager* templates = World::Current()->FindObjectOfType<TemplatesManager>();
    if (!templates) {
        Log::Warning("BombModeUi: no template holder in the scene");
        return;
    }
    // The cell's pixel count serves both as the picture size and as the pixels per unit, so each
    // sprite is exactly one world unit wide at any resolution.
    const int px = context.scene.art.cellPixels;
    const float ppu = static_cast<float>(px);
    BombArt art;
    // The art factory is copied into the callback, which therefore does not depend on the context.
    art.body = PaintedSprite("bomb_item", px, px, ppu,
                             [look = context.ui.art(), px] { return look.BombItem(px); });
    art.ring = PaintedSprite("bomb_warning_ring", px, px, ppu, [px] { return Ring(px); });
    art.alarm = PaintedSprite("bomb_warning_alarm", px, px, ppu, [px] { return AlarmRing(px); });
    templates->bombItemTemplate = BombTemplate(art);
}
