#include "utils/reader/byte_classes.h"

#include <string_view>

#include "utils/platform.h"
#include "utils/reader/go_literals.h"

#if VUEGEN_SSE2_SEARCH
#include <immintrin.h>
#endif

namespace utils {
namespace {

constexpr std::string_view kCodeBytes = "\"'`/{}";
constexpr std::string_view kOpeners = "\"'/";

bool InClass(int c, char byte) {
  switch (c) {
    case kCodeByte:
      return kCodeBytes.find(byte) != std::string_view::npos;
    case kBacktick:
      return byte == '`';
    case kBrace:
      return byte == '{' || byte == '}';
    case kOpener:
      return kOpeners.find(byte) != std::string_view::npos;
    case kQuote:
      return byte == '"';
    case kApostrophe:
      return byte == '\'';
    case kLineFeed:
      return byte == '\n';
    default:
      return byte == '\\';
  }
}

void ClassifyScalar(const char* block, BlockMasks& masks, bool rest) {
  for (int c = rest ? kFirstRest : kCodeByte;
       c < (rest ? kByteClasses : kFirstRest); ++c) {
    masks[c] = 0;
    for (int i = 0; i < 64; ++i)
      if (InClass(c, block[i])) masks[c] |= uint64_t{1} << i;
  }
}

constexpr std::array<bool, 256> kIdentifierBytes = [] {
  std::array<bool, 256> bytes{};
  for (int c = 0; c < 256; ++c)
    bytes[c] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
               (c >= 'A' && c <= 'Z') || c == '_';
  return bytes;
}();

size_t IdentifierScalar(const char* data, size_t) {
  const char* at = data;
  while (kIdentifierBytes[static_cast<unsigned char>(*at)]) ++at;
  return static_cast<size_t>(at - data);
}

// Bit i set when an odd number of the bits up to i are: from a backtick
// that opens a raw string up to the one that closes it.
inline uint64_t PrefixXor(uint64_t bits) {
  bits ^= bits << 1;
  bits ^= bits << 2;
  bits ^= bits << 4;
  bits ^= bits << 8;
  bits ^= bits << 16;
  bits ^= bits << 32;
  return bits;
}

// One block of a walk, with its classes of code, `parity` the PrefixXor of
// its backticks from `walk.at` on; true when the walk stops in it. Up to the
// first opener in code only backticks change the state, so the raw strings
// are where the backticks' parity puts them. Braces are few in a body: each
// is looked at.
__attribute__((always_inline)) inline bool StepBlock(
    const char* data, const BlockMasks& masks, uint64_t parity, size_t block,
    int64_t target, CodeWalk& walk) {
  using Stop = CodeWalk::Stop;
  uint64_t live = ~uint64_t{0} << (walk.at - block);
  uint64_t raw = walk.inRaw ? ~parity : parity;
  uint64_t code = live & ~raw;
  uint64_t openers = masks[kOpener] & code;
  uint64_t before = openers ? (openers & (0 - openers)) - 1 : ~uint64_t{0};
  for (uint64_t braces = masks[kBrace] & code & before; braces != 0;
       braces &= braces - 1) {
    size_t at = block + static_cast<size_t>(__builtin_ctzll(braces));
    if (data[at] == '{') {
      ++walk.depth;
      continue;
    }
    if (walk.depth > 0) --walk.depth;
    if (walk.depth == target) {
      walk.at = at + 1;
      walk.inRaw = false;
      walk.stop = Stop::kDepth;
      return true;
    }
  }
  if (openers != 0) {
    walk.at = block + static_cast<size_t>(__builtin_ctzll(openers));
    walk.inRaw = false;
    walk.stop = Stop::kOpener;
    return true;
  }
  walk.inRaw = raw >> 63;
  walk.at = block + 64;
  return false;
}

// Past the literal or comment that the opener at `at` begins, when it is
// a short literal or a line comment that `data` holds whole, or a slash
// alone; SIZE_MAX for what the scanner takes on: a block comment, a longer
// literal.
inline size_t PastOpener(const char* data, size_t size, size_t at) {
  char opener = data[at++];
  if (opener != '/') {
    bool closed;
    return PastShortLiteral(data, size, at, opener, closed) && at < size
               ? at
               : SIZE_MAX;
  }
  if (at < size && data[at] == '/') return LineCommentEnd(data, size, at);
  return at < size && data[at] != '*' ? at : SIZE_MAX;
}

// The walk of one width: `Classify` finds a block's classes of code,
// `Parity` is PrefixXor or a faster equal.
template <void (*Classify)(const char*, BlockMasks&, bool),
          uint64_t (*Parity)(uint64_t)>
__attribute__((always_inline)) inline void Walk(const char* data, size_t size,
                                                int64_t target, CodeWalk& walk,
                                                BlockCache& cache) {
  CodeWalk at = walk;  // in registers: `data` might alias `walk`
  size_t block = at.at & ~size_t{63};
  BlockMasks masks;
  bool classified = block == cache.block && cache.code;
  if (classified) masks = cache.masks;
  auto step = [&] {
    return StepBlock(data, masks,
                     Parity(masks[kBacktick] & ~uint64_t{0} << (at.at - block)),
                     block, target, at);
  };
  for (;;) {
    if (!classified || !step()) {
      if (classified) block += 64;
      // Most blocks of a body: classified and passed.
      for (;; block += 64) {
        if (block + 64 > size) {
          at.stop = CodeWalk::Stop::kBlocksEnd;
          walk = at;
          return;
        }
        Classify(data + block, masks, false);
        if (step()) break;
      }
    }
    if (at.stop == CodeWalk::Stop::kDepth) break;
    size_t past = PastOpener(data, size, at.at);
    if (past == SIZE_MAX) break;
    at.at = past;
    classified = (past & ~size_t{63}) == block;
    if (!classified) block = past & ~size_t{63};
  }
  if (cache.block != block) {
    cache.block = block;
    cache.rest = false;
  }
  cache.code = true;
  for (int c = kCodeByte; c < kFirstRest; ++c) cache.masks[c] = masks[c];
  walk = at;
}

__attribute__((flatten)) void WalkScalar(const char* data, size_t size,
                                         int64_t target, CodeWalk& walk,
                                         BlockCache& cache) {
  Walk<ClassifyScalar, PrefixXor>(data, size, target, walk, cache);
}

#if VUEGEN_SSE2_SEARCH
inline __m128i Sse2Eq(__m128i bytes, char byte) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte));
}

void ClassifySse2(const char* block, BlockMasks& masks, bool rest) {
  for (int c = rest ? kFirstRest : kCodeByte;
       c < (rest ? kByteClasses : kFirstRest); ++c)
    masks[c] = 0;
  for (int part = 0; part < 4; ++part) {
    __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    auto bits = [part](__m128i hits) {
      return static_cast<uint64_t>(
                 static_cast<uint16_t>(_mm_movemask_epi8(hits)))
             << (16 * part);
    };
    if (rest) {
      masks[kQuote] |= bits(Sse2Eq(bytes, '"'));
      masks[kApostrophe] |= bits(Sse2Eq(bytes, '\''));
      masks[kLineFeed] |= bits(Sse2Eq(bytes, '\n'));
      masks[kBackslash] |= bits(Sse2Eq(bytes, '\\'));
      continue;
    }
    masks[kBacktick] |= bits(Sse2Eq(bytes, '`'));
    masks[kBrace] |= bits(_mm_or_si128(Sse2Eq(bytes, '{'), Sse2Eq(bytes, '}')));
    masks[kOpener] |=
        bits(_mm_or_si128(_mm_or_si128(Sse2Eq(bytes, '"'), Sse2Eq(bytes, '\'')),
                          Sse2Eq(bytes, '/')));
  }
  if (!rest)
    masks[kCodeByte] = masks[kBacktick] | masks[kBrace] | masks[kOpener];
}

// 16 bytes at a time while 16 are left, each a byte of a digit, a letter
// (either case, as one) or "_".
size_t IdentifierSse2(const char* data, size_t size) {
  size_t at = 0;
  for (; size - at >= 16; at += 16) {
    __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    auto within = [](__m128i from, char low, char count) {
      __m128i offset = _mm_sub_epi8(from, _mm_set1_epi8(low));
      return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(count)), offset);
    };
    __m128i letters = within(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), 'a', 25);
    __m128i digits = within(bytes, '0', 9);
    auto mask = static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(letters, digits), Sse2Eq(bytes, '_'))));
    if (mask != 0xFFFF) return at + static_cast<size_t>(__builtin_ctz(~mask));
  }
  return at + IdentifierScalar(data + at, size - at);
}

__attribute__((flatten)) void WalkSse2(const char* data, size_t size,
                                       int64_t target, CodeWalk& walk,
                                       BlockCache& cache) {
  Walk<ClassifySse2, PrefixXor>(data, size, target, walk, cache);
}

#define VUEGEN_AVX2 __attribute__((target("avx2"), always_inline)) inline

VUEGEN_AVX2 __m256i Avx2Eq(__m256i bytes, char byte) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(byte));
}

// The bits of 64 bytes whose comparisons, one half each, gave `low` and
// `high`.
VUEGEN_AVX2 uint64_t Avx2Join(__m256i low, __m256i high) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(low)) |
         static_cast<uint64_t>(
             static_cast<uint32_t>(_mm256_movemask_epi8(high)))
             << 32;
}

VUEGEN_AVX2 __m256i Avx2Braces(__m256i bytes) {
  return _mm256_or_si256(Avx2Eq(bytes, '{'), Avx2Eq(bytes, '}'));
}

VUEGEN_AVX2 __m256i Avx2Openers(__m256i bytes) {
  return _mm256_or_si256(
      _mm256_or_si256(Avx2Eq(bytes, '"'), Avx2Eq(bytes, '\'')),
      Avx2Eq(bytes, '/'));
}

VUEGEN_AVX2 uint64_t Avx2Bits(__m256i low, __m256i high, char byte) {
  return Avx2Join(Avx2Eq(low, byte), Avx2Eq(high, byte));
}

// Not always_inline: the walk of each width takes it in where it may.
__attribute__((target("avx2"))) inline void Avx2Classify(const char* block,
                                                         BlockMasks& masks,
                                                         bool rest) {
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  __m256i high =
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  if (rest) {
    masks[kQuote] = Avx2Bits(low, high, '"');
    masks[kApostrophe] = Avx2Bits(low, high, '\'');
    masks[kLineFeed] = Avx2Bits(low, high, '\n');
    masks[kBackslash] = Avx2Bits(low, high, '\\');
    return;
  }
  // A class of several bytes takes one movemask a half: its comparisons
  // are joined first.
  masks[kBacktick] = Avx2Bits(low, high, '`');
  masks[kBrace] = Avx2Join(Avx2Braces(low), Avx2Braces(high));
  masks[kOpener] = Avx2Join(Avx2Openers(low), Avx2Openers(high));
  masks[kCodeByte] = masks[kBacktick] | masks[kBrace] | masks[kOpener];
}

__attribute__((target("avx2"))) void ClassifyAvx2(const char* block,
                                                  BlockMasks& masks,
                                                  bool rest) {
  Avx2Classify(block, masks, rest);
}

// PrefixXor in one carry-less multiplication by all ones.
__attribute__((target("pclmul"))) inline uint64_t ClmulPrefixXor(
    uint64_t bits) {
  __m128i product = _mm_clmulepi64_si128(
      _mm_set_epi64x(0, static_cast<int64_t>(bits)), _mm_set1_epi8(-1), 0);
  return static_cast<uint64_t>(_mm_cvtsi128_si64(product));
}

__attribute__((target("avx2,pclmul"), flatten)) void WalkAvx2(
    const char* data, size_t size, int64_t target, CodeWalk& walk,
    BlockCache& cache) {
  Walk<Avx2Classify, ClmulPrefixXor>(data, size, target, walk, cache);
}
#undef VUEGEN_AVX2
#endif

}  // namespace

std::array<BlockClassifier, 3> BuiltClassifiers(size_t* count) {
  std::array<BlockClassifier, 3> built{};
  *count = 0;
  built[(*count)++] = {"scalar", ClassifyScalar, WalkScalar, IdentifierScalar};
#if VUEGEN_SSE2_SEARCH
  built[(*count)++] = {"sse2", ClassifySse2, WalkSse2, IdentifierSse2};
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul"))
    built[(*count)++] = {"avx2", ClassifyAvx2, WalkAvx2, IdentifierSse2};
#endif
  return built;
}

const BlockClassifier& BestClassifier() {
  static const BlockClassifier best = [] {
    size_t count = 0;
    std::array<BlockClassifier, 3> built = BuiltClassifiers(&count);
    return built[count - 1];
  }();
  return best;
}

}  // namespace utils
