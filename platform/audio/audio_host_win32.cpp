// The stand-in host's side of the audio stand-in on Windows: the engine lives
// in the stand-in's own xaudio2_7.dll beside the host's executable, the file
// the engine's class is registered to, which the host loads by its full path
// before the module; the module's CoCreateInstance then creates its engine in
// that same library. The host loads the stand-in x3daudio1_7.dll beside it
// the same way, and the module, finding it loaded, positions through it.
// Configuring, pumping and tapping go to the engine library's exports; the
// inspection calls of the tests have nothing to read there and answer so.
// Without the library, nothing is mixed.
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/audio/stand_in_audio_exports.h"

namespace xaudio2_host {
namespace {

struct StandInLibrary {
  QevStandInAudioConfigureFunction configure = nullptr;
  QevStandInAudioPumpFunction pump = nullptr;
  QevStandInAudioSetOutputSinkFunction setOutputSink = nullptr;
};

template <typename Function>
Function exported(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

std::wstring executableFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  while (buffer.size() <= 32768) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      std::wstring path(buffer.data(), length);
      const auto slash = path.find_last_of(L"\\/");
      return slash == std::wstring::npos ? std::wstring{} : path.substr(0, slash + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
  return {};
}

// Loaded once and kept: the module's voices live in it until the process
// ends.
const StandInLibrary& standIn() {
  static const StandInLibrary library = [] {
    StandInLibrary found;
    const std::wstring folder = executableFolder();
    if (folder.empty()) return found;
    LoadLibraryW((folder + L"x3daudio1_7.dll").c_str());
    const HMODULE module = LoadLibraryW((folder + L"xaudio2_7.dll").c_str());
    if (module == nullptr) return found;
    found.configure =
        exported<QevStandInAudioConfigureFunction>(module, "QevStandInAudioConfigure");
    found.pump = exported<QevStandInAudioPumpFunction>(module, "QevStandInAudioPump");
    found.setOutputSink =
        exported<QevStandInAudioSetOutputSinkFunction>(module, "QevStandInAudioSetOutputSink");
    return found;
  }();
  return library;
}

// The sink the library calls, kept here, where it was made.
struct SinkHolder {
  std::mutex lock;
  OutputSink sink;
};

SinkHolder& sinkHolder() {
  static auto* holder = new SinkHolder;  // never destroyed: the audio thread may outlive exit
  return *holder;
}

void deliver(void*, const float* samples, std::size_t frames, std::uint32_t channels,
             std::uint32_t sampleRate) {
  std::lock_guard guard(sinkHolder().lock);
  if (sinkHolder().sink) sinkHolder().sink(samples, frames, channels, sampleRate);
}

}  // namespace

void reset() {}

void configure(const DeviceConfig& config) {
  if (standIn().configure != nullptr)
    standIn().configure(config.sampleRate, config.channels, config.realTime ? 1 : 0);
}

void failCall(Call, int, int) {}
void slowCall(Call, std::chrono::milliseconds) {}
void busyCall(Call, std::chrono::milliseconds) {}
std::vector<VoiceInfo> sourceVoices() { return {}; }
std::uint64_t sourceVoicesCreated() { return 0; }
std::uint64_t sourceVoicesDestroyed() { return 0; }
std::optional<float> masterVolume() { return std::nullopt; }

bool pump(std::uint64_t frames) { return standIn().pump != nullptr && standIn().pump(frames) != 0; }

// The library always calls deliver(), which holds the lock while it calls
// the sink: once this returns, the sink it replaced is no longer being called.
void setOutputSink(OutputSink sink) {
  if (standIn().setOutputSink == nullptr) return;
  if (!sink) {
    standIn().setOutputSink(nullptr, nullptr);
    std::lock_guard guard(sinkHolder().lock);
    sinkHolder().sink = nullptr;
    return;
  }
  {
    std::lock_guard guard(sinkHolder().lock);
    sinkHolder().sink = std::move(sink);
  }
  standIn().setOutputSink(&deliver, nullptr);
}

}  // namespace xaudio2_host
