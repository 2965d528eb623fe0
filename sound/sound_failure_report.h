// Tells an aircraft maker why a sound of the pack did not play: a script
// that creates a sound of an id the pack lacks, or whose stream the decoder
// refuses, otherwise hears nothing and is told nothing. One line per pack id
// and cause for as long as the engine's owner lives, so a sound created every
// frame does not flood the console.
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

#include "sound/sound_exception.h"

class SoundFailureReport {
 public:
  // Called on the worker; the engines that follow one another across
  // reloads share the ids already told, hence the lock.
  void report(SoundFailure failure, std::uint32_t packId);

 private:
  std::mutex lock_;
  std::set<std::pair<SoundFailure, std::uint32_t>> told_;
};
