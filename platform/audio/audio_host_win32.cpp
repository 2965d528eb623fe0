// The platform's audio engine plays to the real device in real time: the
// stand-in host finds nothing here to configure, fail, inspect, pump or tap.
#include "platform/audio/audio_host.h"

namespace xaudio2_host {

void reset() {}
void configure(const DeviceConfig&) {}
void failCall(Call, int, int) {}
std::vector<VoiceInfo> sourceVoices() { return {}; }
std::uint64_t sourceVoicesCreated() { return 0; }
std::uint64_t sourceVoicesDestroyed() { return 0; }
std::optional<float> masterVolume() { return std::nullopt; }
bool pump(std::uint64_t) { return false; }
void setOutputSink(OutputSink) {}

}  // namespace xaudio2_host
