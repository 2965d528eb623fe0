#include "store/script_state_blob.h"

#include <algorithm>

#include "script/script_host.h"

std::optional<ScriptStateBlob> blobToStore(const ScriptSaveTable& table) {
  if (table[kScriptStateCount] != 1.0) return std::nullopt;
  ScriptStateBlob blob;
  std::copy(table.begin() + 1, table.end(), blob.begin());
  return blob;
}

std::optional<ScriptStateBlob> takeScriptState(const char* saveFunction) {
  ScriptHost& host = ScriptHost::instance();
  ScriptSaveTable table{};
  host.callForTable(host.state(), saveFunction, 0, nullptr, static_cast<int>(table.size()),
                    table.data());
  return blobToStore(table);
}

void giveScriptState(const char* loadFunction, const ScriptStateBlob& blob) {
  ScriptHost& host = ScriptHost::instance();
  host.callNumbers(host.state(), loadFunction, static_cast<int>(blob.size()), blob.data(), 0,
                   nullptr);
}
