/*
 * Checks the script cipher at three levels: the raw AES-256-CBC routines against fixed vectors in
 * both directions, decryptScript against encryption with the key parsed from QEV_SCRIPT_KEY_HEX
 * and a zero vector, and CompiledScript reading enciphered files from a temporary folder for each
 * test. The fixture writes either the whole output of encipherScript or that output with its pad
 * block cut off, so the last deciphered byte sets the pad count directly. Each CompiledScript is
 * read first and then drained with next, whose second call returns nothing.
 */
#include "script/script_cipher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script/compiled_script.h"

namespace {

// Reads two hex digits per byte and drops a trailing odd digit, so "0a1" gives the single byte 10.
std::vector<std::uint8_t> hex(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

template <typename Array>
Array hexArray(const std::string& text) {
  // The array starts zeroed, so text shorter than the array leaves the remaining bytes zero.
  Array out{};
  const auto bytes = hex(text);
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

// FIPS-197 appendix C.3 (one block, so CBC with a zero vector is the plain
// cipher) and SP 800-38A F.2.5/F.2.6 (CBC-AES256, four blocks).
TEST(ScriptCipher, StandardVectors) {
  const struct {
    const char* key;
    const char* iv;
    const char* plain;
    const char* cipher;
  } vectors[] = {
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
       "00000000000000000000000000000000", "00112233445566778899aabbccddeeff",
       "8ea2b7ca516745bfeafc49904b496089"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "000102030405060708090a0b0c0d0e0f",
       "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
       "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  for (const auto& v : vectors) {
    const auto key = hexArray<AesKey>(v.key);
    const auto iv = hexArray<AesBlock>(v.iv);
    const auto plain = hex(v.plain);
    const auto cipher = hex(v.cipher);
    EXPECT_EQ(aes256CbcDecrypt(key, iv, cipher.data(), cipher.size()), plain) << v.key;
    EXPECT_EQ(aes256CbcEncrypt(key, iv, plain.data(), plain.size()), cipher) << v.key;
  }
  const AesKey key{};
  // One byte is not a whole 16-byte block, so decryption gives no result.
  EXPECT_FALSE(aes256CbcDecrypt(key, AesBlock{}, hex("00").data(), 1));
}

// The key the module builds from its pieces is the build's key setting, the
// one a maker enciphers with.
TEST(ScriptCipher, PiecesMakeTheKeySetting) {
  const auto key = hexArray<AesKey>(QEV_SCRIPT_KEY_HEX);
  // Three whole blocks, so no padding is involved and decryptScript must return all 48 bytes
  // unchanged.
  std::vector<std::uint8_t> plain(48);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i);
  const auto enciphered = aes256CbcEncrypt(key, AesBlock{}, plain.data(), plain.size());
  ASSERT_TRUE(enciphered);
  EXPECT_EQ(decryptScript(enciphered->data(), enciphered->size()), plain);
}

class CompiledScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() /
             ("qev_cipher_" + std::to_string(getpid()) +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path write(const std::vector<std::uint8_t>& bytes) {
    // count gives each write a new name, f0, f1 and so on, inside the test's folder.
    const auto path = folder / ("f" + std::to_string(count++));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
  }

  // A file whose deciphered bytes are exactly `plain` (whole blocks): in CBC
  // the blocks before the tool's pad block encipher the data alone.
  std::filesystem::path writeDeciphering(const std::vector<std::uint8_t>& plain) {
    auto file = encipherScript(plain.data(), plain.size());
    // plain must be a whole number of blocks; cutting the tool's output to that length drops the
    // trailing pad block.
    file.resize(plain.size());
    return write(file);
  }

  static std::vector<std::uint8_t> delivered(CompiledScript& script) {
    std::size_t size = 0;
    const char* bytes = script.next(&size);
    return std::vector<std::uint8_t>(bytes, bytes + size);
  }

  std::filesystem::path folder;
  int count = 0;
};

TEST_F(CompiledScriptTest, ToolOutputRoundTripsForEverySize) {
  for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
    std::vector<std::uint8_t> chunk(size);
    for (std::size_t i = 0; i < size; ++i) chunk[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const auto file = encipherScript(chunk.data(), chunk.size());
    // A pad block is always added: 15 bytes give 16, 16 give 32, and 0 give 16.
    EXPECT_EQ(file.size(), (size / 16 + 1) * 16) << size;
    CompiledScript script;
    ASSERT_TRUE(script.read(write(file))) << size;
    EXPECT_EQ(delivered(script), chunk) << size;
    EXPECT_TRUE(delivered(script).empty()) << "second call ends the chunk";
  }
}

// The last deciphered byte counts the bytes cut from the end and may exceed one block. Two blocks
// with 26 deliver 32 - 26 = 6 bytes, 0 cuts nothing, and a count past the file's length (33 of 32,
// 17 of 16) makes the file unreadable.
TEST_F(CompiledScriptTest, PadCountDecidesWhatIsDelivered) {
  const struct {
    std::size_t blocks;
    std::uint8_t lastByte;
    bool readable;
    std::size_t deliveredBytes;
  } cases[] = {
      {1, 16, true, 0}, {1, 0, true, 16}, {2, 5, true, 27},  {2, 16, true, 16}, {2, 17, true, 15},
      {2, 26, true, 6}, {2, 32, true, 0}, {2, 33, false, 0}, {1, 17, false, 0}, {1, 255, false, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> plain(c.blocks * 16, 0x41);
    plain.back() = c.lastByte;
    CompiledScript script;
    EXPECT_EQ(script.read(writeDeciphering(plain)), c.readable) << int(c.lastByte);
    EXPECT_EQ(delivered(script).size(), c.deliveredBytes) << int(c.lastByte);
  }
}

TEST_F(CompiledScriptTest, UnreadableFilesDeliverNothingEvenAfterAGoodRead) {
  const auto good = encipherScript(reinterpret_cast<const std::uint8_t*>("abc"), 3);
  auto truncated = good;
  truncated.push_back(0);
  // The bad paths are an empty file, a 17-byte file that is not whole blocks, a missing path and a
  // directory. Each is read after a good read, so a failed read must also drop what the good one
  // left.
  const std::filesystem::path bad[] = {write({}), write(truncated), folder / "missing", folder};
  for (const auto& path : bad) {
    CompiledScript script;
    ASSERT_TRUE(script.read(write(good)));
    EXPECT_FALSE(script.read(path)) << path;
    EXPECT_FALSE(script.ready());
    EXPECT_TRUE(delivered(script).empty()) << path;
  }
}

}  // namespace
