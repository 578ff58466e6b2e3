#pragma once
// The bytes of Go's lexical structure found 64 at a time: a block of the
// models file becomes one bitmask per class of byte (bit i for byte i), so
// the scanner walks the bits set instead of every byte. SSE2 is the
// baseline; AVX2 is used where the CPU has it, found at run time; the
// scalar form is the fallback and the definition the others must equal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace utils {

enum ByteClass : uint8_t {
  // Those a reading in code looks for.
  kCodeByte,  // any of " ' ` / { }, the bytes that matter in code
  kBacktick,  // `, the start and the end of a raw string
  kBrace,     // { or }
  kOpener,    // any of " ' /, which may start a literal or a comment
  kFirstRest,
  // Those that end comments and literals.
  kQuote = kFirstRest,  // "
  kApostrophe,          // '
  kLineFeed,            // \n
  kBackslash,           // a backslash
  kByteClasses
};

using BlockMasks = std::array<uint64_t, kByteClasses>;

/// The classes of one block of a text, as far as they have been found:
/// those of code (up to kFirstRest) and the rest, each part when asked for.
struct BlockCache {
  size_t block = SIZE_MAX;  // the offset of the block in the text
  bool code = false, rest = false;
  BlockMasks masks{};
};

/// Fills the classes of code (`rest` false) or the rest of the 64 bytes at
/// `block`.
using ClassifyBlock = void (*)(const char* block, BlockMasks& masks, bool rest);

/// A walk over code a block at a time (WalkCodeBlocks).
struct CodeWalk {
  enum class Stop : uint8_t { kBlocksEnd, kOpener, kDepth };
  size_t at = 0;       // where the walk starts, then where it stopped
  int64_t depth = 0;   // the brace depth at `at`
  bool inRaw = false;  // `at` is inside a raw string
  Stop stop = Stop::kBlocksEnd;
};

/// From `walk.at`, in code or inside a raw string, walks the whole blocks
/// of `data` that `size` holds, with raw strings where their backticks put
/// them and the braces outside them counted (the depth never falls below
/// 0). Stops at the first quote, apostrophe or slash in code (kOpener, `at`
/// on it), just past the "}" that brings the depth to `target` (kDepth), or
/// at the first block past `size` (kBlocksEnd, `at` at its start, or where
/// it was when that is in a block past `size`). `cache` is of `data`: the
/// walk uses its classes of code and leaves those of the block it stops in.
using WalkCodeBlocks = void (*)(const char* data, size_t size, int64_t target,
                                CodeWalk& walk, BlockCache& cache);

/// The number of bytes of an ASCII identifier ([0-9A-Za-z_]) that `data`
/// begins with. `data` holds `size` bytes and ends in a byte of none, which
/// stops the search.
using IdentifierLength = size_t (*)(const char* data, size_t size);

struct BlockClassifier {
  std::string_view name;  // "scalar", "sse2", "avx2"
  ClassifyBlock classify;
  WalkCodeBlocks walk;
  IdentifierLength identifier;
};

/// Every classifier this build has, the scalar one first, and of those the
/// CPU can run.
std::array<BlockClassifier, 3> BuiltClassifiers(size_t* count);

/// The widest classifier the CPU runs, chosen once.
const BlockClassifier& BestClassifier();

}  // namespace utils
