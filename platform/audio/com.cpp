/*
 * Keeps an initialisation depth per thread that never falls below zero. Object creation needs a
 * nonzero depth and accepts only the XAudio2 class and interface. It consults the CreateInstance
 * failure plan, then hands out a new engine holding its one reference.
 */
#include "platform/audio/com.h"

#include <cstring>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/xaudio2.h"

namespace {
thread_local int initialisedDepth = 0;
}

bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// Example: a thread's first call returns S_OK, its second S_FALSE, leaving depth 2.
HRESULT CoInitializeEx(void*, DWORD) { return initialisedDepth++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (initialisedDepth > 0) --initialisedDepth;
}

HRESULT CoCreateInstance(REFCLSID clsid, void*, DWORD, REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  *object = nullptr;
  if (initialisedDepth == 0) return CO_E_NOTINITIALIZED;
  if (!(clsid == CLSID_XAudio2)) return REGDB_E_CLASSNOTREG;
  if (!(iid == IID_IXAudio2)) return E_NOINTERFACE;
  if (xaudio2_host::AudioDevice::instance().fails(xaudio2_host::Call::CreateInstance))
    return E_FAIL;
  *object = static_cast<IXAudio2*>(new xaudio2_host::AudioEngine());
  return S_OK;
}
