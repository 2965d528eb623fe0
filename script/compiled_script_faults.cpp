/*
 * Builds the messages, each starting with ": ", that say why a compiled script did not read or
 * load. compiledReadProblem judges a failed read and compiledLoadProblem a refused load. Both look
 * for source, then a cut file, before putting the rest down to another key. otherHostChunkHint
 * tells which host a chunk was made for.
 */
#include "script/compiled_script_faults.h"

#include <string_view>

#include "platform/os/path_text.h"

namespace {

constexpr std::string_view kNoScriptLoaded = "; no script is loaded";

std::string hostOfWidth(std::uint8_t sizeT) { return sizeT == 4 ? "32-bit" : "64-bit"; }
std::string targetOfWidth(std::uint8_t sizeT) { return sizeT == 4 ? "x86" : "x64"; }

std::string holdsSourceProblem(const std::filesystem::path& plain) {
  return ": is script source, not a compiled script: the aircraft reads its source from " +
         qev::os::pathText(plain) + std::string(kNoScriptLoaded);
}

std::string otherKeyProblem() {
  return ": was not enciphered with this module's key (it deciphers to neither a Lua chunk nor "
         "Lua source)" +
         std::string(kNoScriptLoaded);
}

std::string cutAtBlockProblem(const CompiledScript& script) {
  return ": is cut short: its " + std::to_string(script.fileSize()) +
         " bytes decipher to the start of a Lua chunk without the end that qev-scriptc writes; "
         "copy it again or make it again with qev-scriptc" +
         std::string(kNoScriptLoaded);
}

}  // namespace

std::string otherHostChunkHint(std::optional<std::uint8_t> sizeT) {
  // Empty when the width is unknown or already the host's; e.g. a 4-byte chunk in the 64-bit build
  // says it is the 32-bit host's and names --target=x64.
  if (!sizeT || *sizeT == kHostChunkSizeT) return {};
  return "; it is the " + hostOfWidth(*sizeT) + " host's chunk (" + std::to_string(*sizeT) +
         "-byte size_t), and this module loads the " + hostOfWidth(kHostChunkSizeT) +
         " host's: make it with qev-scriptc --target=" + targetOfWidth(kHostChunkSizeT);
}

std::string compiledReadProblem(const CompiledScript& script, const std::filesystem::path& plain) {
  // Checked before the fault: a source file or a cut one can have read with fault None or
  // PadBeyondFile, which say nothing by themselves.
  if (script.holdsSource()) return holdsSourceProblem(plain);
  if (script.cutAtBlock()) return cutAtBlockProblem(script);
  switch (script.fault()) {
    case CompiledScript::ReadFault::Unreadable:
      return ": cannot be read" + std::string(kNoScriptLoaded);
    case CompiledScript::ReadFault::Undecipherable:
      return ": cannot be deciphered" + std::string(kNoScriptLoaded);
    case CompiledScript::ReadFault::Empty: return ": is empty" + std::string(kNoScriptLoaded);
    case CompiledScript::ReadFault::NotWholeBlocks:
      return ": is damaged or cut short: " + std::to_string(script.fileSize()) +
             " bytes, not a whole number of the cipher's 16-byte blocks" +
             std::string(kNoScriptLoaded);
    // A pad count past the file, or a read that succeeded yet ended up here, is taken for another
    // key's file.
    case CompiledScript::ReadFault::PadBeyondFile:
    case CompiledScript::ReadFault::None: break;
  }
  return otherKeyProblem();
}

// Why a compiled script the loader refused does not load. The loader's
// complaint about a stray byte of another key's file, or of source, would
// send the maker looking for a fault in the script.
std::string compiledLoadProblem(const CompiledScript& script, const std::string& loaderMessage,
                                const std::filesystem::path& plain) {
  // Only bytes that decipher to a padded chunk or to source keep the loader's own message, plus
  // the width hint read from the chunk's header.
  if (script.deciphersToAScript())
    return ": " + loaderMessage + otherHostChunkHint(chunkSizeT(script.chunk()));
  if (script.holdsSource()) return holdsSourceProblem(plain);
  if (script.cutAtBlock()) return cutAtBlockProblem(script);
  return otherKeyProblem();
}
