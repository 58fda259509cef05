#pragma once
#include <optional>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Math.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

class CurveMove;

// A pooled visual effect made of particle emitters: the burst where a block goes, the time token.
class EffectObj : public Quillon::Common::ComponentBase {
  public:
    // Every emitter of the object and its children, collected once by Setup().
    std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;
    // The emitters that take the colour of what the effect stands for (a cleared block's shards);
    // authored with the template.
    std::vector<platform::Ref<platform::ParticleSystem>> tintedSystems;

    void Setup();
    // Starts every emitter.
    void Play();
    // Looked up on first use.
    CurveMove* GetCurveMove();

    // The tinted emitters shed particles around this colour, a little darker to a little lighter.
    void SetTint(platform::Color color);
    // The tint of a picture as the player sees it: the mean colour of its opaque pixels times the
    // renderer's colour. Nothing changes for a renderer without a picture.
    void SetTintFrom(const platform::SpriteRenderer& picture);

  private:
    platform::Ref<CurveMove> curveMove;
};
