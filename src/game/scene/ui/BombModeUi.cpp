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
constexpr int kBombOrder = SortingOrders::CellBlock + 1;  // on its block, under the line highlight
constexpr Color kWarningRed = Color::Hex(0xFF3B3B);
constexpr float kBodyScale = 1.12f;  // the sphere fills most of its cell

Image Ring(int size) {
    Image image(size, size);
    Painter p(image);
    const Vector2 c{size / 2.f, size / 2.f};
    p.FillRing(c, size * 0.4f, size * 0.1f, Painter::Fill(Color::white()));
    return image;
}

Image Glow(int size) {
    Image image(size, size);
    Painter p(image);
    const Vector2 c{size / 2.f, size / 2.f};
    p.FillCircle(c, size / 2.f,
                 Painter::Fill::Radial(c, size / 2.f, kWarningRed, kWarningRed.WithAlpha(0)));
    return image;
}

struct BombArt {
    SpritePtr body, ring, glow;
};

// Red rings swell out of the bomb one after the other over a pulsing red glow.
void AddWarning(GameObject& warning, const BombArt& art) {
    World& world = warning.world();
    GameObject* glow = world.CreateGameObject("Glow", &warning.transform());
    auto* halo = glow->AddComponent<SpriteRenderer>();
    halo->SetSprite(art.glow);
    halo->SetSortingOrder(kBombOrder);
    auto* pulse = glow->AddComponent<Animation>();
    AnimationCurve alpha;
    alpha.AddKey(0, 0.55f);
    alpha.AddKey(0.35f, 1.f);
    alpha.AddKey(0.7f, 0.55f);
    AnimationCurve scale;
    scale.AddKey(0, 1.0f);
    scale.AddKey(0.35f, 1.3f);
    scale.AddKey(0.7f, 1.0f);
    AnimationClip clip{"pulse", 0.7f, WrapMode::Loop, {}};
    clip.Add(AnimationTrack::Alpha<SpriteRenderer>(alpha)).Add(AnimationTrack::LocalScaleXY(scale));
    pulse->AddClip(std::move(clip));
    pulse->playAutomatically = true;

    auto* rings = warning.AddComponent<ParticleSystem>();
    rings->duration = 0.7f;
    rings->looping = true;
    rings->playOnAwake = false;
    rings->rateOverTime = 0;
    rings->bursts = {{0, 1}};
    rings->startLifetime = {0.7f, 0.7f};
    rings->startSpeed = {0, 0};
    rings->startSize = {0.9f, 0.9f};
    rings->startColor = {kWarningRed, kWarningRed};
    rings->sizeOverLifetime = AnimationCurve::Linear(0, 0.7f, 1, 1.9f);
    rings->alphaOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    rings->sprite = art.ring;
    rings->simulationSpace = ParticleSystem::SimulationSpace::Local;
    rings->sortingOrder = kBombOrder;
}

Prefab BombTemplate(const BombArt& art) {
    return Prefab{"BombItem", false, true, [art](GameObject& root) {
                      World& world = root.world();
                      auto* bomb = root.AddComponent<BombItem>();
                      GameObject* warning = world.CreateGameObject("Warning", &root.transform());
                      AddWarning(*warning, art);
                      warning->SetActive(false);
                      GameObject* body = world.CreateGameObject("Body", &root.transform());
                      auto* picture = body->AddComponent<SpriteRenderer>();
                      picture->SetSprite(art.body);
                      picture->SetSortingOrder(kBombOrder);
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
    const int px = context.scene.art.cellPixels;
    const float ppu = static_cast<float>(px);
    BombArt art;
    const int glowPx = px * 8 / 5;
    art.body = PaintedSprite("bomb_item", px, px, ppu,
                             [look = context.ui.art(), px] { return look.BombItem(px); });
    art.ring = PaintedSprite("bomb_warning_ring", px, px, ppu, [px] { return Ring(px); });
    art.glow =
        PaintedSprite("bomb_warning_glow", glowPx, glowPx, ppu, [glowPx] { return Glow(glowPx); });
    templates->bombItemTemplate = BombTemplate(art);
}
