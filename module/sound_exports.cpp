#include "module/sound_exports.h"

#include "bridge/host_entry.h"
#include "module/module_state.h"

// Other modules reach the engine through the module's owner, the way the
// host's gauge callbacks reach the gauges. A creation that fails creates no
// sound: 0.

std::int32_t S_CreateSoundOgg(std::uint32_t packId, bool loop) {
  static constinit HostEntry entry("S_CreateSoundOgg");
  return entry.run([=] { return ModuleState::current().soundEngine.createSound(packId, loop); });
}

void S_Play(std::int32_t soundId) {
  static constinit HostEntry entry("S_Play");
  entry.run([=] { ModuleState::current().soundEngine.play(soundId); });
}

void S_Stop(std::int32_t soundId) {
  static constinit HostEntry entry("S_Stop");
  entry.run([=] { ModuleState::current().soundEngine.stop(soundId); });
}
