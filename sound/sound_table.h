// Every live sound by id. The host's main thread reaches a sound only while
// it holds the lock and has found the sound here; only the worker removes
// and destroys sounds, but for one whose creation failed before the worker
// was told of it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "sound/sound_instance.h"

struct SoundTable {
  std::mutex lock;
  std::map<std::int32_t, std::unique_ptr<SoundInstance>> sounds;
};
