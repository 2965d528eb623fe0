// The example aircraft in a sim root of its own, run in process by the
// stand-in host: the Velloc with its systems script and sound pack, its
// engine started and running. For tests and benchmarks that need whole
// frames of the module as the host runs them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "platform/audio/audio_host.h"
#include "simhost/host_identity.h"
#include "simhost/sim_host.h"
#include "tests/support/temp_folder.h"

namespace qev_test {

struct ExampleFiles {
  std::filesystem::path module;  // the built module
  std::filesystem::path script;  // examples/sim_root/Gauges/Ostrane/Ostrane.lua
  std::filesystem::path pack;    // the generated Qev/Velloc/Sounds.pk
};

class ExampleAircraft {
 public:
  // `realTimeAudio`: sound mixes on the audio device's own thread, outside
  // the frame, as in the host; otherwise each frame mixes its own time.
  // `beforeStart` sees the host before it loads the module, so a measuring
  // tool can watch the aircraft from its first call on.
  ExampleAircraft(const ExampleFiles& files, const std::string& rootName, bool realTimeAudio,
                  const std::function<void(simhost::SimHost&)>& beforeStart = {})
      : root_(folder_.path() / rootName) {
    namespace fs = std::filesystem;
    fs::create_directories(root_ / "Gauges" / "Ostrane");
    fs::create_directories(root_ / "Qev" / "Velloc");
    fs::create_directories(root_ / "Documents");
    fs::copy_file(files.module, root_ / "Gauges" / "Qev_Ostrane.so");
    fs::copy_file(files.script, root_ / "Gauges" / "Ostrane" / "Ostrane.lua");
    fs::copy_file(files.pack, root_ / "Qev" / "Velloc" / "Sounds.pk");
    previous_ = fs::current_path();
    fs::current_path(root_);
    xaudio2_host::DeviceConfig audio;
    audio.realTime = realTimeAudio;
    xaudio2_host::configure(audio);

    const auto identity = simhost::hostIdentityNamed("p3d4");
    simhost::HostSettings settings;
    settings.module = root_ / "Gauges" / "Qev_Ostrane.so";
    settings.hostExecutable = root_ / identity->executable;
    settings.hostVersion = identity->version;
    settings.documents = root_ / "Documents";
    host_ = std::make_unique<simhost::SimHost>(settings, out_, out_, nullptr);
    if (beforeStart) beforeStart(*host_);
    std::string error;
    started_ = host_->start(error);
    if (!started_) return;
    host_->setNamedVariable("AircraftID", 3);
    host_->setNamedVariable("Mark", 40);
    host_->runFrames(30);
    host_->setNamedVariable("Battery1Switch", 1);
    host_->setNamedVariable("MixtureRatioLever1Position", 100);
    host_->setNamedVariable("Throttle1Position", 60);
    host_->setSimVar("RECIP ENG LEFT MAGNETO", "Bool", 0, 1);
    host_->setNamedVariable("Eng1_StarterSwitch", 1);
    host_->runFrames(120);
    host_->setNamedVariable("Eng1_StarterSwitch", 0);
    host_->runFrames(60);
  }
  ~ExampleAircraft() {
    host_.reset();
    std::filesystem::current_path(previous_);
  }
  ExampleAircraft(const ExampleAircraft&) = delete;
  ExampleAircraft& operator=(const ExampleAircraft&) = delete;

  bool started() const { return started_; }
  bool engineRunning() const { return host_->namedVariable("Eng1_RPM") > 1000; }
  void frames(std::uint64_t count) { host_->runFrames(count); }
  simhost::SimHost& host() { return *host_; }
  // What the host printed: the script's lines, texts, files.
  std::string output() const { return out_.str(); }

 private:
  // Before the root it holds; removed, with the root, after the host ends.
  TempFolder folder_;
  std::filesystem::path root_;
  std::filesystem::path previous_;
  std::ostringstream out_;
  std::unique_ptr<simhost::SimHost> host_;
  bool started_ = false;
};

}  // namespace qev_test
