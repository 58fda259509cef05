/*
 * Builds the effects of play in code: a block's burst, the floating score and the time token.
 * Build gets the shared sprites and the theme, then hands the template holder prefabs whose
 * builder functions fill in a root object. Each builder puts the behaviour components on the root
 * and the visible parts on children, so that moving the root carries those children along. The
 * template holder has to exist before Build runs, or the templates are left unset.
 */
#include "game/scene/ui/EffectsScene.h"

#include <algorithm>
#include <memory>

#include "game/board/TemplatesManager.h"
#include "game/modes/CurveMove.h"
#include "game/modes/DestroyByTime.h"
#include "game/modes/EffectManager.h"
#include "game/modes/EffectObj.h"
#include "game/modes/FadeBelowFloor.h"
#include "game/scene/GameScene.h"
#include "game/scene/SortingOrders.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/InterfaceContext.h"
#include "platform/engine/Animation.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {
// Above the cells, below the pieces.
constexpr int kBurstOrder = SortingOrders::Effects;
// Above a held piece, below the tutorial's hand.
constexpr int kScoreOrder = SortingOrders::PieceBlock + 30;
// The token takes three neighbouring orders above PieceBlock: the trail 31, the glow 32 and the
// clock 33, so that even its trail draws over the score label at 30.
constexpr int kTokenOrder = SortingOrders::PieceBlock + 32;

struct EffectArtSet {
    SpritePtr shard;  // a white mini block; particles tint it
    SpritePtr glow;   // a soft white dot
    SpritePtr sparkle;
    SpritePtr clock;
    float cellPixels = 32;
};

EffectArtSet MakeArt(const UiFactory& ui, int cellPixels) {
    const ArtFactory& art = ui.art();
    const int px = std::max(8, cellPixels);
    const int shardPx = std::max(8, px / 2);
    const float ppu = static_cast<float>(px);
    EffectArtSet out;
    out.cellPixels = ppu;
    // Half the pixels at half the pixels per unit: a 64-pixel cell gives a 32-pixel shard at 32
    // per unit, one unit wide like the other sprites, so start sizes compare directly.
    out.shard = PaintedSprite("effect_shard", shardPx, shardPx, px / 2.f,
                              [art, shardPx] { return art.Block(Color::white(), shardPx); });
    out.glow = PaintedSprite("effect_glow", px, px, ppu, [art, px] { return art.Particle(px); });
    out.sparkle =
        PaintedSprite("effect_sparkle", px, px, ppu, [art, px] { return art.Sparkle(px); });
    out.clock = PaintedSprite("effect_clock", px, px, ppu,
                              [px] { return ArtFactory::IconWithShadow(IconKind::Clock, px); });
    return out;
}

// Key times are in the unit of whoever reads the curve: fractions of a lifetime for particles,
// seconds for animation clips.
AnimationCurve Curve(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [t, v] : keys) curve.AddKey(t, v);
    return curve;
}

// Makes a child system that emits `count` particles at time 0 and nothing after, as its rate is 0
// and it does not loop. It does not play on awake, so something has to start it.
ParticleSystem* Burst(GameObject& parent, const char* name, int count) {
    GameObject* go = parent.world().CreateGameObject(name, &parent.transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    // Particles already out keep to their own path when the root moves.
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    return ps;
}

// Shards of the block fly out and fall, a glow of its colour swells and fades, and a short white
// flash marks the moment.
void BuildDestroyBurst(GameObject& root, const EffectArtSet& art) {
    auto* effect = root.AddComponent<EffectObj>();
    auto* timer = root.AddComponent<DestroyByTime>();
    timer->hideObject = true;
    // The 0.8 s outlasts the longest-lived shard, 0.65 s from a burst at time 0, so no particle is
    // cut off.
    timer->destroyTime = EffectsScene::kBurstSeconds;

    ParticleSystem* shards = Burst(root, "Shards", 9);
    shards->sprite = art.shard;
    shards->startLifetime = {0.4f, 0.65f};
    shards->startSpeed = {2.5f, 5.5f};
    shards->startSize = {0.16f, 0.3f};
    shards->startRotation = {0, 360};
    shards->rotationSpeed = {-420, 420};
    // Strong enough that every shard ends up falling: even in the shortest life, 0.4 s, it adds
    // 6.4 units a second downward, more than the top launch speed of 5.5.
    shards->gravity = {0, -16};
    shards->shape = {ParticleSystem::ShapeType::Circle, 0.3f, 25, 90};
    shards->sizeOverLifetime = Curve({{0, 1}, {1, 0.35f}});
    shards->alphaOverLifetime = Curve({{0, 1}, {0.6f, 1}, {1, 0}});
    shards->sortingOrder = kBurstOrder + 1;

    ParticleSystem* glow = Burst(root, "Glow", 4);
    glow->sprite = art.glow;
    glow->startLifetime = {0.3f, 0.45f};
    glow->startSpeed = {0.4f, 1.2f};
    glow->startSize = {0.7f, 1.0f};
    glow->shape = {ParticleSystem::ShapeType::Circle, 0.2f, 25, 90};
    glow->sizeOverLifetime = Curve({{0, 0.8f}, {1, 1.5f}});
    glow->alphaOverLifetime = Curve({{0, 0.75f}, {1, 0}});
    glow->sortingOrder = kBurstOrder;

    ParticleSystem* flash = Burst(root, "Flash", 1);
    flash->sprite = art.glow;
    flash->startLifetime = {0.16f, 0.16f};
    flash->startSpeed = {0, 0};
    flash->startSize = {1.5f, 1.5f};
    flash->sizeOverLifetime = Curve({{0, 0.6f}, {1, 1.25f}});
    flash->alphaOverLifetime = Curve({{0, 1}, {1, 0}});
    flash->sortingOrder = kBurstOrder + 2;

    // The flash is left out of the tinted systems, so it stays white whatever the block's colour.
    effect->tintedSystems = {shards, glow};
}

// Adds one line of text as a child at height `y`: it travels with the root's body while its own
// clip scales and fades it.
TextMesh* ScoreLine(GameObject& root, const char* name, float y, float size, Color color) {
    GameObject* go = root.world().CreateGameObject(name, &root.transform());
    go->transform().SetLocalPosition({0, y, 0});
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->SetFontSize(size);
    mesh->SetBold(true);
    mesh->SetColor(color);
    mesh->SetAlignment(TextAnchor::MiddleCenter);
    mesh->SetOutline(true, Color::Hex(0x1A1450, 0.9f), {0.045f, -0.045f});
    mesh->SetShadow(true, Color::Hex(0x05051A, 0.45f), {0.05f, -0.09f});
    mesh->SetSortingOrder(kScoreOrder);
    // Pops in, holds, then fades before it is put away.
    auto* anim = go->AddComponent<Animation>();
    anim->playAutomatically = true;
    AnimationClip clip{"pop", EffectsScene::kScoreSeconds, WrapMode::Once, {}};
    clip.Add(AnimationTrack::LocalScaleXY(Curve({{0, 0.5f}, {0.12f, 1.18f}, {0.22f, 1}})));
    // Fully faded at 1.05 s, 0.15 s before the 1.2 s timer runs out, so the label does not vanish
    // while still visible.
    clip.Add(AnimationTrack::Alpha<TextMesh>(Curve({{0, 1}, {0.7f, 1}, {1.05f, 0}})));
    anim->AddClip(std::move(clip));
    return mesh;
}

// The points, and the praise above them.
void BuildScoreText(GameObject& root, const Theme& theme) {
    auto* body = root.AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Dynamic;
    body->gravityScale = 6;
    // For the same impulse a mass of 1.25 gets 1 / 1.25 = 0.8 of the speed a mass of 1 would, and
    // so 0.64 of the height; gravity slows both alike.
    body->mass = EffectsScene::kScoreMass;
    auto* timer = root.AddComponent<DestroyByTime>();
    timer->hideObject = true;
    timer->destroyTime = EffectsScene::kScoreSeconds;
    ScoreLine(root, "Points", 0, EffectsScene::kScoreFontSize, theme.textAccent);
    // Both lines are centred on their height: half of 0.95 plus half of 0.8 is 0.875, so an offset
    // of 0.95 keeps them just apart.
    ScoreLine(root, "Praise", 0.95f, EffectsScene::kPraiseFontSize, theme.textPraise);
    // Gone before it reaches the tray: it fades as it falls past the board's lowest row.
    root.AddComponent<FadeBelowFloor>()->floorY = EffectsScene::kScoreFloorY;
}

// A glowing clock that flies to the time bar, trailing sparkles.
void BuildTimeToken(GameObject& root, const EffectArtSet& art, const Theme& theme) {
    root.AddComponent<EffectObj>();
    root.AddComponent<CurveMove>();
    World& world = root.world();
    GameObject* glow = world.CreateGameObject("Glow", &root.transform());
    glow->transform().SetLocalScale({1.7f, 1.7f, 1});
    auto* glowPicture = glow->AddComponent<SpriteRenderer>();
    glowPicture->SetSprite(art.glow);
    glowPicture->SetColor(theme.progressFill.WithAlpha(0.8f));
    glowPicture->SetSortingOrder(kTokenOrder);
    auto* pulse = glow->AddComponent<Animation>();
    pulse->playAutomatically = true;
    AnimationClip clip{"pulse", 0.6f, WrapMode::Loop, {}};
    // The first and last keys are both 1.5, so the loop repeats without a jump. The clip drives
    // the same x and y scale that was set on the glow above.
    clip.Add(AnimationTrack::LocalScaleXY(Curve({{0, 1.5f}, {0.3f, 1.9f}, {0.6f, 1.5f}})));
    pulse->AddClip(std::move(clip));

    GameObject* icon = world.CreateGameObject("Icon", &root.transform());
    icon->transform().SetLocalScale({0.75f, 0.75f, 1});
    auto* iconPicture = icon->AddComponent<SpriteRenderer>();
    iconPicture->SetSprite(art.clock);
    iconPicture->SetSortingOrder(kTokenOrder + 1);

    GameObject* trail = world.CreateGameObject("Trail", &root.transform());
    auto* ps = trail->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = true;
    ps->duration = 1;
    // At 45 a second, each living 0.25 to 0.4 s, about 11 to 18 sparkles are out at a time.
    ps->rateOverTime = 45;
    ps->sprite = art.sparkle;
    ps->startLifetime = {0.25f, 0.4f};
    ps->startSpeed = {0.2f, 0.8f};
    ps->startSize = {0.25f, 0.5f};
    ps->startColor = {theme.progressFill, Color::white()};
    ps->startRotation = {0, 90};
    ps->shape = {ParticleSystem::ShapeType::Circle, 0.25f, 25, 90};
    ps->sizeOverLifetime = Curve({{0, 1}, {1, 0.2f}});
    ps->alphaOverLifetime = Curve({{0, 0.9f}, {1, 0}});
    ps->sortingOrder = kTokenOrder - 1;
}
}  // namespace

void EffectsScene::Build(InterfaceContext& context) {
    World& world = context.screens->gameObject().world();
    const EffectArtSet art = MakeArt(context.ui, context.scene.art.cellPixels);
    const Theme theme = context.ui.theme();
    if (TemplatesManager* templates = TemplatesManager::Instance()) {
        // The builders capture the art and theme by value because they are kept in the holder and
        // can run after Build has returned and its locals are gone.
        templates->effDestroyBlockTemplate =
            Prefab{"EffectDestroyBlock", false, true,
                   [art](GameObject& root) { BuildDestroyBurst(root, art); }};
        templates->scoreTextEffect =
            Prefab{"ScoreTextEffect", false, true,
                   [theme](GameObject& root) { BuildScoreText(root, theme); }};
        templates->effectTime = Prefab{"EffectTime", false, true, [art, theme](GameObject& root) {
                                           BuildTimeToken(root, art, theme);
                                       }};
        // The bomb's template (bombItemTemplate) comes with the bomb mode.
    }
    // Made even when there is no template holder.
    world.CreateGameObject("EffectManager")->AddComponent<EffectManager>();
}
