// A fresh script interpreter for each test, with a sound engine that has no
// pack behind it, and message boxes kept out of the way.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/os/os_control.h"
#include "script/script_interpreter.h"
#include "sound/sound_pack.h"

class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qev::os::control::reset();
    qev::os::control::setMessageBoxSink([](const auto&) {});
    interpreter.create();
    ASSERT_NE(interpreter.state(), nullptr);
  }
  void TearDown() override { qev::os::control::reset(); }

  // Runs a chunk that must load and run without an error.
  void run(const std::string& chunk) {
    ASSERT_EQ(luaL_loadstring(interpreter.state(), chunk.c_str()), 0);
    ASSERT_EQ(lua_pcall(interpreter.state(), 0, 0, 0), 0) << lua_tostring(interpreter.state(), -1);
  }

  SoundPack pack;
  SoundEngine engine{pack};
  ScriptInterpreter interpreter{engine};
};
