#include "utils/reader/byte_classes.h"

#include <algorithm>
#include <iterator>

#include "utils/platform.h"

#if VUEGEN_SSE2_SEARCH
#include <immintrin.h>
#endif

namespace utils {
namespace {

constexpr char kCodeBytes[] = {'"', '\'', '`', '/', '{', '}'};
// The byte of each class past kCodeByte.
constexpr char kClassBytes[kByteClasses] = {0, '`', '"', '\'', '*', '\n', '\\'};

void ClassifyScalar(const char* block, BlockMasks& masks, int from, int to) {
  for (int c = from; c < to; ++c) {
    masks[c] = 0;
    for (int i = 0; i < 64; ++i) {
      bool in = c == kCodeByte
                    ? std::find(std::begin(kCodeBytes), std::end(kCodeBytes),
                                block[i]) != std::end(kCodeBytes)
                    : block[i] == kClassBytes[c];
      if (in) masks[c] |= uint64_t{1} << i;
    }
  }
}

#if VUEGEN_SSE2_SEARCH
uint64_t Sse2Mask(const __m128i (&bytes)[4], int c) {
  uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    __m128i hits;
    if (c == kCodeByte) {
      hits = _mm_setzero_si128();
      for (char code : kCodeBytes)
        hits = _mm_or_si128(hits,
                            _mm_cmpeq_epi8(bytes[part], _mm_set1_epi8(code)));
    } else {
      hits = _mm_cmpeq_epi8(bytes[part], _mm_set1_epi8(kClassBytes[c]));
    }
    mask |=
        static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hits)))
        << (16 * part);
  }
  return mask;
}

void ClassifySse2(const char* block, BlockMasks& masks, int from, int to) {
  __m128i bytes[4];
  for (int part = 0; part < 4; ++part)
    bytes[part] =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
  for (int c = from; c < to; ++c) masks[c] = Sse2Mask(bytes, c);
}

__attribute__((target("avx2"), always_inline)) inline uint64_t Avx2Mask(
    __m256i low, __m256i high, int c) {
  __m256i lowHits, highHits;
  if (c == kCodeByte) {
    lowHits = highHits = _mm256_setzero_si256();
    for (char code : kCodeBytes) {
      __m256i wanted = _mm256_set1_epi8(code);
      lowHits = _mm256_or_si256(lowHits, _mm256_cmpeq_epi8(low, wanted));
      highHits = _mm256_or_si256(highHits, _mm256_cmpeq_epi8(high, wanted));
    }
  } else {
    __m256i wanted = _mm256_set1_epi8(kClassBytes[c]);
    lowHits = _mm256_cmpeq_epi8(low, wanted);
    highHits = _mm256_cmpeq_epi8(high, wanted);
  }
  return static_cast<uint32_t>(_mm256_movemask_epi8(lowHits)) |
         static_cast<uint64_t>(
             static_cast<uint32_t>(_mm256_movemask_epi8(highHits)))
             << 32;
}

__attribute__((target("avx2"))) void ClassifyAvx2(const char* block,
                                                  BlockMasks& masks, int from,
                                                  int to) {
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  __m256i high =
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  if (from == kCodeByte && to == kFirstFound) {  // every block's: unrolled
    masks[kCodeByte] = Avx2Mask(low, high, kCodeByte);
    masks[kBacktick] = Avx2Mask(low, high, kBacktick);
    return;
  }
  for (int c = from; c < to; ++c) masks[c] = Avx2Mask(low, high, c);
}
#endif

}  // namespace

std::array<BlockClassifier, 3> BuiltClassifiers(size_t* count) {
  std::array<BlockClassifier, 3> built{};
  *count = 0;
  built[(*count)++] = {"scalar", ClassifyScalar};
#if VUEGEN_SSE2_SEARCH
  built[(*count)++] = {"sse2", ClassifySse2};
  if (__builtin_cpu_supports("avx2"))
    built[(*count)++] = {"avx2", ClassifyAvx2};
#endif
  return built;
}

ClassifyBlock BestClassifier() {
  static const ClassifyBlock best = [] {
    size_t count = 0;
    std::array<BlockClassifier, 3> built = BuiltClassifiers(&count);
    return built[count - 1].classify;
  }();
  return best;
}

}  // namespace utils
