/*
 * Passes each frame's unscaled time to the current audio device.
 */
#include "platform/engine/AudioSystem.h"

#include "platform/engine/AudioDevice.h"

namespace platform {

void AudioSystem::OnFrameStart() {
    AudioDevice::Current().Advance(Time::unscaledDeltaTime());
}

}  // namespace platform
