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
  // Those a reading in code looks for, always found.
  kCodeByte,  // any of " ' ` / { }, the bytes that matter in code
  kBacktick,  // `, the end of a raw string
  kFirstFound,
  // Those that end comments and literals, found when asked for.
  kQuote = kFirstFound,  // "
  kApostrophe,           // '
  kStar,                 // *
  kLineFeed,             // \n
  kBackslash,            // a backslash
  kByteClasses
};

using BlockMasks = std::array<uint64_t, kByteClasses>;

/// Fills masks[from] to masks[to - 1] for the 64 bytes at `block`.
using ClassifyBlock = void (*)(const char* block, BlockMasks& masks, int from,
                               int to);

struct BlockClassifier {
  std::string_view name;  // "scalar", "sse2", "avx2"
  ClassifyBlock classify;
};

/// Every classifier this build has, the scalar one first, and of those the
/// CPU can run.
std::array<BlockClassifier, 3> BuiltClassifiers(size_t* count);

/// The widest classifier the CPU runs, chosen once.
ClassifyBlock BestClassifier();

}  // namespace utils
