#include "script/chunk_width.h"

#include <algorithm>

namespace {

// The loader's nesting limit (LUAI_MAXCCALLS): it refuses a deeper function
// ("code too deep") before reading any of it, so the walk stops there too.
constexpr int kDeepestFunction = 200;

// The constant tags of a chunk.
constexpr std::uint8_t kNil = 0;
constexpr std::uint8_t kBoolean = 1;
constexpr std::uint8_t kNumber = 3;
constexpr std::uint8_t kString = 4;

// The 32-bit interpreter's largest allocation (MAX_SIZET) and the sizes of
// what it allocates per count: an Instruction, an int, a pointer (a Proto*
// or TString*), a TValue (a double and a tag, 8-aligned) and a LocVar (a
// name and two ints).
constexpr std::uint64_t kMaxSizeT32 = 0xFFFFFFFFu - 2;
constexpr std::uint64_t kWordBytes = 4;
constexpr std::uint64_t kValueBytes = 16;
constexpr std::uint64_t kLocalBytes = 12;

class Rewriter {
 public:
  Rewriter(std::span<const std::uint8_t> in, std::uint8_t fromSizeT, std::uint8_t toSizeT)
      : in_(in), fromSizeT_(fromSizeT), toSizeT_(toSizeT) {}

  RewrittenChunk run() {
    const auto from = chunkHeader(fromSizeT_);
    if (in_.size() < kChunkHeaderBytes) return {{in_.begin(), in_.end()}, Fault::None};
    if (!std::equal(from.begin(), from.end(), in_.begin())) return {{}, Fault::BadHeader};
    const auto to = chunkHeader(toSizeT_);
    out_.assign(to.begin(), to.end());
    position_ = kChunkHeaderBytes;
    function(1);
    return {std::move(out_), fault_};
  }

 private:
  using Fault = RewrittenChunk::Fault;

  // Each step copies what it reads and returns false once the chunk stops
  // there: it is short (what there is was copied), or damaged.
  bool copy(std::uint64_t count) {
    const std::size_t left = in_.size() - position_;
    const std::size_t taken = count < left ? static_cast<std::size_t>(count) : left;
    out_.insert(out_.end(), in_.begin() + static_cast<std::ptrdiff_t>(position_),
                in_.begin() + static_cast<std::ptrdiff_t>(position_ + taken));
    position_ += taken;
    return taken == count;
  }

  bool byte(std::uint8_t& value) {
    if (position_ == in_.size()) return false;
    value = in_[position_];
    return copy(1);
  }

  std::uint64_t little(std::size_t count) const {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | in_[position_ + i];
    return value;
  }

  // A count: an int, which the loader refuses when negative ("bad integer",
  // the int copied for it to see), and which the 32-bit interpreter refuses
  // as too big for `elementBytes` each before it reads on.
  bool count(std::uint32_t& value, std::uint64_t elementBytes) {
    if (in_.size() - position_ < 4) return copy(4);
    const auto read = static_cast<std::uint32_t>(little(4));
    if (fromSizeT_ == 4 && std::uint64_t{read} + 1 > kMaxSizeT32 / elementBytes &&
        read < 0x80000000u) {
      fault_ = Fault::TooBig;
      return false;
    }
    if (!copy(4)) return false;
    value = read;
    return read < 0x80000000u;
  }

  // A string: its length (counting its NUL; 0 for none) as a size_t, then
  // its bytes.
  bool string() {
    if (in_.size() - position_ < fromSizeT_) return copy(fromSizeT_);
    const std::uint64_t length = little(fromSizeT_);
    // The 32-bit interpreter asks for length + 1 bytes in its size_t: a
    // length just below the wrap is refused, and the wrap itself is a
    // request the memory cap refuses, as the 64-bit one's request is.
    if (fromSizeT_ == 4 && length + 1 > kMaxSizeT32 && length != 0xFFFFFFFFu) {
      fault_ = Fault::TooBig;
      return false;
    }
    if (toSizeT_ == 4 && length > 0xFFFFFFFFu) {
      fault_ = Fault::TooLong;
      return false;
    }
    position_ += fromSizeT_;
    for (std::size_t i = 0; i < toSizeT_; ++i)
      out_.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    return copy(length);
  }

  bool constants() {
    std::uint32_t n = 0;
    if (!count(n, kValueBytes)) return false;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint8_t tag = 0;
      if (!byte(tag)) return false;
      bool whole = true;
      switch (tag) {
        case kNil: break;
        case kBoolean: whole = copy(1); break;
        case kNumber: whole = copy(8); break;
        case kString: whole = string(); break;
        default: return false;  // "bad constant", its tag copied for the loader
      }
      if (!whole) return false;
    }
    return true;
  }

  bool debugInfo() {
    std::uint32_t n = 0;
    if (!count(n, kWordBytes) || !copy(std::uint64_t{n} * 4)) return false;  // line numbers
    if (!count(n, kLocalBytes)) return false;
    for (std::uint32_t i = 0; i < n; ++i)
      if (!string() || !copy(8)) return false;  // a local's name, start and end
    if (!count(n, kWordBytes)) return false;
    for (std::uint32_t i = 0; i < n; ++i)
      if (!string()) return false;  // an upvalue's name
    return true;
  }

  // A function: its source name, lines defined (2 ints), upvalue and
  // parameter counts, vararg flag and stack size (4 bytes), code,
  // constants, nested functions and debug information.
  bool function(int depth) {
    if (depth > kDeepestFunction) return false;
    std::uint32_t n = 0;
    if (!string() || !copy(8 + 4) || !count(n, kWordBytes) || !copy(std::uint64_t{n} * 4) ||
        !constants() || !count(n, kWordBytes))
      return false;
    for (std::uint32_t i = 0; i < n; ++i)
      if (!function(depth + 1)) return false;
    return debugInfo();
  }

  std::span<const std::uint8_t> in_;
  std::uint8_t fromSizeT_;
  std::uint8_t toSizeT_;
  std::size_t position_ = 0;
  std::vector<std::uint8_t> out_;
  Fault fault_ = Fault::None;
};

}  // namespace

std::array<std::uint8_t, kChunkHeaderBytes> chunkHeader(std::uint8_t sizeTBytes) {
  return {0x1B, 'L', 'u', 'a', 0x51, 0, 1, 4, sizeTBytes, 4, 8, 0};
}

RewrittenChunk rewriteChunk(std::span<const std::uint8_t> chunk, std::uint8_t fromSizeT,
                            std::uint8_t toSizeT) {
  return Rewriter(chunk, fromSizeT, toSizeT).run();
}
