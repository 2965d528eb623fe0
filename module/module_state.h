// The owner of everything the module keeps from one host call to the next:
// the services the gauges share and the five gauges themselves. It is made
// when the host first reaches the module and ended at the host's deinit entry,
// so a PRE_KILL and PRE_INSTALL keep it and a new module lifetime starts from
// nothing. A host that exits or unloads the module without the deinit entry
// leaves it to the module's statics on Linux and to the process's end on
// Windows, where its threads keep the module loaded until then (see
// platform/os/module_thread.h).
//
// Components never reach for it: each gets its services handed in. Only the
// module's entries from the host (the gauge callbacks, the SimConnect
// dispatch procedures and the exported sound functions) go through
// current().
#pragma once

#include "bridge/aircraft_identity.h"
#include "bridge/common_variables.h"
#include "bridge/random_gauge.h"
#include "bridge/simvar_mirror.h"
#include "bridge/simvar_overrides.h"
#include "events/events_gauge.h"
#include "module/gauge_dispatch.h"
#include "platform/os/work_queue.h"
#include "script/lua_gauge.h"
#include "script/script_interpreter.h"
#include "script/sound_end_list.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "store/state_store.h"

class ModuleState {
 public:
  // The module's owner, made on first use (by whichever thread comes first).
  static ModuleState& current();
  // Ends the module's owner; the next current() starts a fresh one. The one
  // way the module's state is reset.
  static void release();

  ModuleState(const ModuleState&) = delete;
  ModuleState& operator=(const ModuleState&) = delete;

  Gauge& gauge(GaugeSlot slot);

  // Declared in the order they depend on one another, so each is destroyed
  // before what it uses: the sound-end list outlives the engine that reports
  // into it, the engine outlives the interpreter and gauges that drive it.
  AircraftIdentity identity;
  CommonVariables commonVariables;
  SimVarOverrides simVarOverrides;
  SoundPack soundPack;
  SoundEndList endedSounds;
  SoundEngine soundEngine{soundPack};
  ScriptInterpreter interpreter{soundEngine};

  SimVarMirror avs{simVarOverrides};
  // The store's file writes, run off the frame; ending the owner writes what
  // is still queued before the module goes.
  qev::os::SerialWorkQueue saves;
  StateStore store;
  events::EventsGauge events{identity, commonVariables};
  LuaGauge lua;
  RandomGauge random;

 private:
  ModuleState();
};
