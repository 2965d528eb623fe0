/*
 * Forward sound creation, playing and stopping to the engine that soundEngine() returns.
 */
#include "sound/sound_exports.h"

#include "sound/sound_engine.h"

std::int32_t S_CreateSoundOgg(std::uint32_t packId, bool loop) {
  return soundEngine().createSound(packId, loop);
}

void S_Play(std::int32_t soundId) { soundEngine().play(soundId); }

void S_Stop(std::int32_t soundId) { soundEngine().stop(soundId); }
