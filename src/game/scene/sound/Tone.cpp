/*
 * Renders a whole note at once, in a single call to a fresh renderer.
 */
#include "game/scene/sound/Tone.h"

#include "game/scene/sound/ToneRenderer.h"

std::vector<float> Tone::Render() const {
    ToneRenderer renderer(*this);
    std::vector<float> out(renderer.frames());
    renderer.Render(out.data(), out.size());
    return out;
}
