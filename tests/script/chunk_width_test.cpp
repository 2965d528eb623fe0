// The two hosts' chunk layouts, and the loading of a 32-bit host's chunk in
// a 64-bit process: what loads there and the messages of what does not must
// be the 32-bit interpreter's own.
#include "script/chunk_width.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <lua.hpp>
#include <string>
#include <vector>

#include "script/compiled_script.h"
#include "tests/support/lua_chunk.h"

namespace {

// Strings of every kind: the source name, constants, locals, upvalues, in
// nested functions.
const char* const kScript = R"(
local greeting = "hello"
local function outer(speed)
  local function inner() return greeting .. speed, true, nil, 2.5 end
  return inner
end
return outer(7)()
)";

std::vector<std::uint8_t> nativeChunk() {
  lua_State* state = luaL_newstate();
  EXPECT_EQ(luaL_loadbuffer(state, kScript, std::char_traits<char>::length(kScript), "=t"), 0);
  auto chunk = qev_test::dumpedChunk(state);
  lua_close(state);
  return chunk;
}

std::vector<std::uint8_t> chunk32() { return rewriteChunk(nativeChunk(), 8, 4).chunk; }

std::uint32_t wordAt(const std::vector<std::uint8_t>& chunk, std::size_t at) {
  return chunk[at] | chunk[at + 1] << 8 | chunk[at + 2] << 16 | std::uint32_t{chunk[at + 3]} << 24;
}

void setWord(std::vector<std::uint8_t>& chunk, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) chunk[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the 32-bit chunk's main function has its code count and its
// constant count: after the header, the source name "=t" (a 4-byte length
// and 3 bytes), the two line numbers and four one-byte fields.
constexpr std::size_t kCodeCount = 12 + 4 + 3 + 8 + 4;
std::size_t constantCount(const std::vector<std::uint8_t>& chunk) {
  return kCodeCount + 4 + 4 * wordAt(chunk, kCodeCount);
}

struct Load {
  int status;
  std::string message;  // or the chunk's results, joined, when it ran
};

// Loads the chunk as the host of `hostSizeT` does and runs it.
Load loadAs(std::uint8_t hostSizeT, const std::vector<std::uint8_t>& chunk) {
  lua_State* state = luaL_newstate();
  luaL_openlibs(state);
  Load load{loadHostChunk(state, chunk, "Script", hostSizeT), ""};
  if (load.status == 0 && lua_pcall(state, 0, LUA_MULTRET, 0) == 0) {
    for (int i = 1; i <= lua_gettop(state); ++i) {
      // Typed before lua_tostring turns a number into a string in place.
      load.message += std::string(luaL_typename(state, i)) + ":";
      load.message += std::string(lua_isstring(state, i) ? lua_tostring(state, i) : "") + " ";
    }
  } else if (const char* text = lua_tostring(state, -1)) {
    load.message = text;
  }
  lua_close(state);
  return load;
}

const std::string kResults = "string:hello7 boolean: nil: number:2.5 ";

TEST(ChunkWidthTest, TheHeadersDifferInTheWidthOfSizeT) {
  const auto native = nativeChunk();
  ASSERT_GE(native.size(), kChunkHeaderBytes);
  EXPECT_TRUE(std::equal(native.begin(), native.begin() + kChunkHeaderBytes,
                         chunkHeader(sizeof(std::size_t)).begin()))
      << "the header of this system's interpreter";
  const auto narrow = chunkHeader(4), wide = chunkHeader(8);
  for (std::size_t i = 0; i < kChunkHeaderBytes; ++i)
    EXPECT_EQ(narrow[i] == wide[i], i != 8) << "byte " << i;
}

// Every string's length is a 4-byte size_t in the 32-bit layout; the rest
// is as it was, and the way back gives the 64-bit chunk byte for byte.
TEST(ChunkWidthTest, StringLengthsNarrowAndWidenAgain) {
  const auto native = nativeChunk();
  const RewrittenChunk narrow = rewriteChunk(native, 8, 4);
  ASSERT_EQ(narrow.fault, RewrittenChunk::Fault::None);
  const auto& chunk = narrow.chunk;
  EXPECT_EQ(chunk[8], 4);
  EXPECT_EQ(wordAt(chunk, 12), 3u) << "the source name's length";
  EXPECT_EQ(std::string(chunk.begin() + 16, chunk.begin() + 19), std::string("=t\0", 3));
  for (const std::string name : {"hello", "speed", "greeting", "inner"}) {
    const std::string text = name + '\0';
    const auto at = std::search(chunk.begin(), chunk.end(), text.begin(), text.end());
    ASSERT_NE(at, chunk.end()) << name;
    EXPECT_EQ(wordAt(chunk, static_cast<std::size_t>(at - chunk.begin()) - 4), text.size()) << name;
  }

  const RewrittenChunk wide = rewriteChunk(chunk, 4, 8);
  EXPECT_EQ(wide.fault, RewrittenChunk::Fault::None);
  EXPECT_EQ(wide.chunk, native);
}

// Each host loads its own chunk and refuses the other's, as its interpreter
// does; source loads in both.
TEST(ChunkWidthTest, EachHostLoadsItsOwnChunkOnly) {
  const std::string badHeader = "Script: bad header in precompiled chunk";
  const std::string source = "return 'hello' .. 7, true, nil, 2.5";
  const struct {
    std::uint8_t host;
    std::vector<std::uint8_t> chunk;
    std::string expected;
  } cases[] = {
      {4, chunk32(), kResults},
      {4, nativeChunk(), badHeader},
      {8, nativeChunk(), kResults},
      {8, chunk32(), badHeader},
      {4, {source.begin(), source.end()}, kResults},
      {8, {source.begin(), source.end()}, kResults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.host});
    EXPECT_EQ(loadAs(c.host, c.chunk).message, c.expected);
  }
}

// A damaged 32-bit chunk gets the 32-bit interpreter's message, from where
// it reads it: cut anywhere after its first byte, a header byte changed, a
// negative count, a count too big for it, a constant of no type.
TEST(ChunkWidthTest, DamagedChunksGetTheHostInterpretersMessages) {
  const auto good = chunk32();
  for (std::size_t cut = 1; cut < good.size(); ++cut) {
    const Load load = loadAs(4, {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)});
    ASSERT_EQ(load.message, "Script: unexpected end in precompiled chunk") << "cut at " << cut;
    ASSERT_EQ(load.status, LUA_ERRSYNTAX);
  }
  {
    // The name's '@' (a file's chunk) is not in the message, as the loader
    // leaves it out.
    lua_State* state = luaL_newstate();
    EXPECT_EQ(loadHostChunk(state, nativeChunk(), "@Gauges/Ostrane/Ostrane.lua", 4), LUA_ERRSYNTAX);
    EXPECT_STREQ(lua_tostring(state, -1),
                 "Gauges/Ostrane/Ostrane.lua: bad header in precompiled chunk");
    lua_close(state);
  }
  for (std::size_t at = 1; at < kChunkHeaderBytes; ++at) {
    auto chunk = good;
    chunk[at] ^= 0x0C;
    EXPECT_EQ(loadAs(4, chunk).message, "Script: bad header in precompiled chunk") << at;
  }

  const auto changed = [&good](std::size_t at, std::uint32_t value) {
    auto chunk = good;
    setWord(chunk, at, value);
    return chunk;
  };
  const std::string tooBig = "memory allocation error: block too big";
  const struct {
    const char* what;
    std::vector<std::uint8_t> chunk;
    std::string expected;
  } cases[] = {
      {"a negative code count", changed(kCodeCount, 0xFFFFFFFF),
       "Script: bad integer in precompiled chunk"},
      {"a negative constant count", changed(constantCount(good), 0x80000000),
       "Script: bad integer in precompiled chunk"},
      {"a code count past the 32-bit size_t", changed(kCodeCount, 0x3FFFFFFF), tooBig},
      {"a constant count past the 32-bit size_t", changed(constantCount(good), 0x0FFFFFFF), tooBig},
      {"a string length past the 32-bit size_t", changed(12, 0xFFFFFFFE), tooBig},
      {"a constant of no type", changed(constantCount(good) + 4, 9),
       "Script: bad constant in precompiled chunk"},
  };
  for (const auto& c : cases) {
    const Load load = loadAs(4, c.chunk);
    EXPECT_EQ(load.message, c.expected) << c.what;
    EXPECT_EQ(load.status, c.expected == tooBig ? LUA_ERRRUN : LUA_ERRSYNTAX) << c.what;
  }
}

// A 32-bit chunk of functions nested `depth` deep, each returning nothing:
// its offset of the innermost function's start in `innermost`.
std::vector<std::uint8_t> nestedChunk32(int depth, std::size_t& innermost) {
  const auto header = chunkHeader(4);
  std::vector<std::uint8_t> chunk(header.begin(), header.end());
  const auto word = [&chunk](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  constexpr std::uint32_t kReturn = 0x0080001E;  // RETURN 0 1
  for (int level = 1; level <= depth; ++level) {
    innermost = chunk.size();
    word(0);  // no source name
    word(0);  // lines defined
    word(0);
    chunk.insert(chunk.end(), {0, 0, 0, 2});  // upvalues, parameters, vararg, stack size
    word(1);                                  // code
    word(kReturn);
    word(0);                      // constants
    word(level < depth ? 1 : 0);  // nested functions
  }
  for (int level = 1; level <= depth; ++level)
    for (int list = 0; list < 3; ++list) word(0);  // no lines, locals or upvalue names
  return chunk;
}

// The 32-bit interpreter loads functions nested 200 deep and refuses the
// 201st before it reads any of it, so the rewrite stops in front of it.
TEST(ChunkWidthTest, NestingStopsWhereTheHostInterpreterStops) {
  std::size_t innermost = 0;
  EXPECT_EQ(loadAs(4, nestedChunk32(200, innermost)).status, 0);
  const auto deep = nestedChunk32(201, innermost);
  EXPECT_EQ(loadAs(4, deep).message, "Script: code too deep in precompiled chunk");
  const RewrittenChunk rewritten = rewriteChunk(deep, 4, 4);
  EXPECT_EQ(rewritten.fault, RewrittenChunk::Fault::None);
  EXPECT_EQ(rewritten.chunk,
            std::vector<std::uint8_t>(deep.begin(),
                                      deep.begin() + static_cast<std::ptrdiff_t>(innermost)));
}

}  // namespace
