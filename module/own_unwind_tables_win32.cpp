// The 32-bit module unwinds its C++ exceptions with DWARF-2 tables and the
// unwinder of the libgcc linked into it. At load, the compiler's start-up
// code registers the module's .eh_frame with a libgcc_s_dw2-1.dll that
// another add-on already brought into the process instead of with that
// unwinder; the module's first throw would then find no frame of its own and
// end the host. So, before anything of the module runs, it makes sure its own
// unwinder knows its tables, and takes them back when it unloads.
#include <windows.h>

#include <cstdint>

namespace {

// The unwinder's view of the frame tables of one registered object, and the
// bases it hands back with a found entry: storage as large as its records or
// larger, which the unwinder owns between registration and deregistration.
struct RegisteredObject {
  void* words[16] = {};
};
struct FrameBases {
  void* text = nullptr;
  void* data = nullptr;
  void* function = nullptr;
};

}  // namespace

extern "C" {
void __register_frame_info(const void* begin, RegisteredObject* object);
void* __deregister_frame_info(const void* begin);
const void* _Unwind_Find_FDE(void* pc, FrameBases* bases);
extern IMAGE_DOS_HEADER __ImageBase;
}

namespace {

// A label in the module's .eh_frame that holds nothing: its address lies in
// the section, whatever name the linker gave the section in the image.
extern "C" const char kInEhFrame[] asm("qev_in_eh_frame");
asm(".section .eh_frame,\"dr\"\nqev_in_eh_frame:\n.text");

// The start of the module's .eh_frame in memory: the section holding the
// marker. Its records run on to the zero terminator the start-up code puts at
// its end.
const void* ehFrameStart() {
  const auto* base = reinterpret_cast<const std::uint8_t*>(&__ImageBase);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + __ImageBase.e_lfanew);
  const auto marker =
      reinterpret_cast<std::uintptr_t>(kInEhFrame) - reinterpret_cast<std::uintptr_t>(base);
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
  for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
    const std::uintptr_t start = section->VirtualAddress;
    if (marker >= start && marker <= start + section->Misc.VirtualSize) return base + start;
  }
  return nullptr;
}

class OwnUnwindTables {
 public:
  OwnUnwindTables() {
    FrameBases bases;
    // Found by the module's own unwinder: the start-up code registered the
    // tables with it, as when no shared libgcc was loaded first.
    if (_Unwind_Find_FDE(reinterpret_cast<void*>(&ehFrameStart), &bases) != nullptr) return;
    begin_ = ehFrameStart();
    if (begin_ != nullptr) __register_frame_info(begin_, &object_);
  }
  ~OwnUnwindTables() {
    if (begin_ != nullptr) __deregister_frame_info(begin_);
  }
  OwnUnwindTables(const OwnUnwindTables&) = delete;
  OwnUnwindTables& operator=(const OwnUnwindTables&) = delete;

 private:
  const void* begin_ = nullptr;
  RegisteredObject object_;
};

// First of the module's static objects, before any constructor that could
// throw.
[[gnu::init_priority(101)]] OwnUnwindTables ownUnwindTables;

}  // namespace
