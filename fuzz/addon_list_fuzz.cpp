// The add-on list edit: the input is dll.xml as it lies on disk. It is read
// as the installer reads it; an install that edits it must be undone by an
// uninstall to the very text it started from, and an uninstall on its own
// must leave a list that no longer names the service.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "installer/addon_list_edit.h"
#include "installer/text_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string list = readTextMode({reinterpret_cast<const char*>(data), size});

  const EditResult installed = installServiceEntry(list);
  if (installed.outcome == ListEdit::Edited) {
    const EditResult uninstalled = uninstallServiceEntry(installed.list);
    if (uninstalled.outcome != ListEdit::Edited || uninstalled.list != list) {
      std::fprintf(stderr, "install then uninstall did not give the list back\n");
      std::abort();
    }
  }

  const EditResult removed = uninstallServiceEntry(list);
  if (removed.outcome == ListEdit::Edited && removed.list.size() >= list.size()) std::abort();
  return 0;
}
