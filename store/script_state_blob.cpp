/*
 * Moves the script's saved state between its save and load functions and the store. askScriptState
 * calls a save function for a 101-entry table, and blobToStore keeps entries 1 to 100 when the
 * flag allows. giveScriptState passes a stored blob back to a load function as 100 numbers.
 */
#include "store/script_state_blob.h"

#include <algorithm>

std::optional<ScriptStateBlob> blobToStore(const ScriptSaveTable& table) {
  // The comparison is exact, so a flag of 0, 2 or NaN gives no blob.
  if (table[kScriptStateCount] != 1.0) return std::nullopt;
  ScriptStateBlob blob;
  std::copy(table.begin() + 1, table.end(), blob.begin());
  return blob;
}

std::optional<ScriptSaveTable> askScriptState(ScriptInterpreter& scripts, const char* saveFunction,
                                              SaveMoment moment) {
  ScriptSaveTable table{};
  const auto entries = static_cast<int>(table.size());
  const bool answered =
      moment == SaveMoment::Unload
          ? scripts.callForTableAtUnload(scripts.state(), saveFunction, entries, table.data())
          : scripts.callForTable(scripts.state(), saveFunction, 0, nullptr, entries, table.data());
  if (!answered) return std::nullopt;
  return table;
}

void giveScriptState(ScriptInterpreter& scripts, const char* loadFunction,
                     const ScriptStateBlob& blob) {
  scripts.callNumbers(scripts.state(), loadFunction, static_cast<int>(blob.size()), blob.data(), 0,
                      nullptr);
}
