#include "module/sound_exports.h"

#include "module/module_state.h"

// Other modules reach the engine through the module's owner, the way the
// host's gauge callbacks reach the gauges.

std::int32_t S_CreateSoundOgg(std::uint32_t packId, bool loop) {
  return ModuleState::current().soundEngine.createSound(packId, loop);
}

void S_Play(std::int32_t soundId) { ModuleState::current().soundEngine.play(soundId); }

void S_Stop(std::int32_t soundId) { ModuleState::current().soundEngine.stop(soundId); }
