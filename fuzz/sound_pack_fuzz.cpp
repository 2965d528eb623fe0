// The sound pack reader and the decoder's stream over it: the input is a
// whole "Sounds.pk". Every entry the pack finds among the first ids is
// played, once and looping, by a sound engine on the pumped audio stand-in,
// so the worker opens and decodes it as the module would.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_scratch.h"
#include "platform/audio/audio_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"

namespace {

// The example packs and the seeds use small ids; a fuzzed index reaches them
// too.
constexpr std::uint32_t kIdsTried = 8;
// Enough pumped frames for every stream buffer of a short sound to be decoded
// and played, and for a looping one to come round at least once.
constexpr std::uint64_t kFramesPerStep = 4096;
constexpr int kSteps = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder("sound_pack");
  const auto file = folder.path() / "Sounds.pk";
  fuzz::writeBytes(file, data, size);

  // One engine for the whole run, as the module keeps one for its lifetime;
  // the pack is replaced only while no sound lives.
  static SoundPack pack;
  static SoundEngine engine(pack);
  static const bool started = engine.init();
  if (!started) return 0;
  pack.load(file);
  for (std::uint32_t id = 0; id < kIdsTried; ++id) (void)pack.entryData(id);
  for (std::uint32_t id = 0; id < kIdsTried; ++id) {
    if (!pack.find(id)) continue;
    for (bool loop : {false, true}) {
      const std::int32_t sound = engine.createSound(id, loop);
      if (sound == 0) continue;
      engine.play(sound);
      for (int step = 0; step < kSteps; ++step) {
        engine.waitForWorker();
        xaudio2_host::pump(kFramesPerStep);
      }
      engine.stop(sound);
      engine.waitForWorker();
    }
  }
  engine.stopAll();
  engine.waitForWorker();
  return 0;
}
