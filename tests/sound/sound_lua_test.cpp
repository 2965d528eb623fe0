/*
 * Tests the Lua Sound table that registerSoundTable installs over an EngineRig engine. Each test
 * drives the table's functions through Lua chunks, then checks the first source voice that
 * xaudio2_host reports, the master volume, or the sound-end records the rig collects. The fixture
 * builds a fresh rig and a fresh Lua state with the standard libraries for every test, and
 * registers the table before any chunk runs. Tests that look at ends call waitForWorker after a
 * stop, so the engine's worker has delivered them before rig.ends() is read.
 */
#include "sound/sound_lua.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/sound/engine_rig.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SoundTable : public ::testing::Test {
 protected:
  SoundTable() {
    EXPECT_TRUE(rig.start());
    L = luaL_newstate();
    luaL_openlibs(L);
    registerSoundTable(L, rig.engine);
  }
  ~SoundTable() override { lua_close(L); }

  // Runs a chunk and returns its first result as a number (0 for none).
  double run(const std::string& chunk) {
    // The stack is cleared first so that index 1 is the chunk's first result. On failure the error
    // message is at -1, where the message stream reads it.
    lua_settop(L, 0);
    EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
    return lua_gettop(L) > 0 ? lua_tonumber(L, 1) : 0;
  }
  std::int32_t create(const std::string& arguments) {
    return static_cast<std::int32_t>(run("return Sound.Create(" + arguments + ")"));
  }
  // at(0) throws when no source voice exists, so a test must create a sound before it calls this.
  xaudio2_host::VoiceInfo voice() { return xaudio2_host::sourceVoices().at(0); }

  EngineRig rig;
  lua_State* L = nullptr;
};

TEST_F(SoundTable, RowsInRegistrationOrderWithEmitterIn64BitOnly) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < soundFunctionCount; ++i) names.push_back(soundFunctions[i].name);
  // A set the same size as the list proves that no two rows share a name.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.front(), "Play");
  EXPECT_EQ(names[8], "GlobalVolume");
  EXPECT_EQ(names[24], "DopplerFactor");
#if QEV_HOST_32BIT
  EXPECT_EQ(soundFunctionCount, 25u);
  EXPECT_EQ(run("return Sound.Emitter == nil and 1 or 0"), 1);
#else
  EXPECT_EQ(soundFunctionCount, 26u);
  EXPECT_EQ(names.back(), "Emitter");
#endif
  // Counting the keys with pairs shows that each row became its own key and that the table holds
  // nothing else.
  EXPECT_EQ(run("local n = 0 for _ in pairs(Sound) do n = n + 1 end return n"),
            static_cast<double>(soundFunctionCount));
  EXPECT_EQ(lua_gettop(L), 1);  // the registration itself left nothing
}

TEST_F(SoundTable, CreateReadsCountPackIdAndLoopFlag) {
  struct Case {
    const char* arguments;
    std::int32_t packId;  // -1: nothing created
    bool loop;
  };
  // An empty call and a three-argument call create nothing. Lua's 0 is truthy, so "1, 0" loops,
  // while nil and false do not. Strings convert as Lua converts them: 'x' reads as pack id 0 and '
  // 0x2 ' as 2. 4294967298.7 is truncated to 4294967298, which is 2^32 + 2, so it reads as pack id
  // 2.
  const Case cases[] = {
      {"", -1, false},   {"1, false, 3", -1, false}, {"1", 1, false},
      {"1, 0", 1, true}, {"1, nil", 1, false},       {"1, false", 1, false},
      {"'x'", 0, false}, {"' 0x2 '", 2, false},      {"4294967298.7", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::size_t endsBefore = rig.ends().size();
    const std::int32_t id = create(c.arguments);
    if (c.packId < 0) {
      EXPECT_EQ(id, 0);
      continue;
    }
    ASSERT_GT(id, 0);
    rig.engine.stop(id);
    rig.engine.waitForWorker();
    const auto ends = rig.ends();
    // A looping sound reports no end when stopped; a one-shot reports exactly one end that carries
    // its pack id and its sound id.
    if (c.loop) {
      EXPECT_EQ(ends.size(), endsBefore);
    } else {
      ASSERT_EQ(ends.size(), endsBefore + 1);
      EXPECT_EQ(ends.back(), (SoundEnd{c.packId, id}));
    }
    EXPECT_EQ(rig.engine.liveCount(), 0);
  }
}

TEST_F(SoundTable, SingleSoundRowsReadNumbersLikeTheInterpreter) {
  const std::int32_t id = create("1");
  const std::string sid = std::to_string(id);
  // Both the id and the volume may be numeric strings with spaces around them.
  run("Sound.Volume('" + sid + "', ' 0.5 ')");
  EXPECT_EQ(voice().volume, 0.5f);
  run("Sound.Volume(" + sid + ")");
  // With a third argument the call changes nothing, so the ratio stays at its default of 1.0.
  run("Sound.Pitch(" + sid + ", 2, 3)");
  EXPECT_EQ(voice().frequencyRatio, 1.0f);
  run("Sound.Pitch(" + sid + ", 1.5)");
  EXPECT_EQ(voice().frequencyRatio, 1.5f);
  // An id that does not convert to a number starts no voice.
  run("Sound.Play('nothing')");
  EXPECT_FALSE(voice().started);
  run("Sound.Play(" + sid + ")");
  EXPECT_TRUE(voice().started);
  EXPECT_EQ(run("return select('#', Sound.Play(" + sid + "))"), 0);
  run("Sound.Stop(" + sid + ")");
  rig.engine.waitForWorker();
  EXPECT_THAT(rig.ends(), ElementsAre(SoundEnd{1, id}));
}

TEST_F(SoundTable, EngineRowsTakeTheirFlags) {
  const std::int32_t id = create("3, true");
  const std::string sid = std::to_string(id);
  run("Sound.Play(" + sid + ")");
  // With no argument the voice stays started; 0 is truthy in Lua and pauses it, and nil resumes
  // it.
  run("Sound.PauseAll()");
  EXPECT_TRUE(voice().started);
  run("Sound.PauseAll(0)");
  EXPECT_FALSE(voice().started);
  run("Sound.PauseAll(nil)");
  EXPECT_TRUE(voice().started);
  run("Sound.MuteAll('yes')");
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.0f);
  // A volume set while muted is the one applied on unmute, so the master volume becomes 0.25.
  run("Sound.GlobalVolume(0.25)");
  run("Sound.MuteAll(false)");
  EXPECT_EQ(xaudio2_host::masterVolume(), 0.25f);
  run("Sound.StopAll(1, 2, 3)");
  rig.engine.waitForWorker();
  EXPECT_EQ(rig.engine.liveCount(), 0);
}

TEST_F(SoundTable, ListenerAndSourceRowsChangeNothing) {
  const std::int32_t id = create("1");
  // Rows 9 to 24 lie between GlobalVolume and DopplerFactor inclusive. Each must return nothing
  // with or without arguments and must leave the voice's volume and output matrix at their
  // defaults.
  for (std::size_t i = 9; i < 25; ++i) {
    SCOPED_TRACE(soundFunctions[i].name);
    const std::string call = std::string("Sound.") + soundFunctions[i].name;
    EXPECT_EQ(run("return select('#', " + call + "(" + std::to_string(id) + ", 2, 3, 4))"), 0);
    EXPECT_EQ(run("return select('#', " + call + "())"), 0);
  }
  const auto v = voice();
  EXPECT_EQ(v.volume, 1.0f);
  EXPECT_THAT(v.outputMatrix, ElementsAre(1.0f, 1.0f));
}

#if !QEV_HOST_32BIT
TEST_F(SoundTable, EmitterTakesFiveArguments) {
  const std::string sid = std::to_string(create("1"));
  // Four arguments are one too few, so the output matrix stays at its default.
  run("Sound.Emitter(" + sid + ", 2, 0, 0)");
  EXPECT_THAT(voice().outputMatrix, ElementsAre(1.0f, 1.0f));
  // With all five arguments, x = -2 moves the matrix to {0.5, 0}.
  run("Sound.Emitter(" + sid + ", -2, 0, 0, 0)");
  EXPECT_THAT(voice().outputMatrix,
              ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.5f, 0.0f}));
}
#endif

}  // namespace
