#include "platform/engine/AudioDevice.h"

#include "platform/engine/HeadlessAudioDevice.h"

namespace platform {
namespace {
AudioDevice* installed = nullptr;  // owned by the backend that installed it

AudioDevice& Headless() {
    static HeadlessAudioDevice device;
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return installed ? *installed : Headless();
}

void AudioDevice::Install(AudioDevice* device) {
    installed = device;
}

}  // namespace platform
