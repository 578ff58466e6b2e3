#include "utils/reader/go_scanner.h"

#include "utils/platform.h"

#if VUEGEN_SSE2_SEARCH
#include <emmintrin.h>
#endif

namespace utils {
namespace {

using Mode = ScanState::Mode;

// The first of the bytes `Cs` in [p, end), or end; sixteen are tested at
// once, as most bytes lie between two that matter.
template <char... Cs>
inline const char* FindAny(const char* p, const char* end) {
#if VUEGEN_SSE2_SEARCH
  for (; end - p >= 16; p += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Cs)))),
     ...);
    if (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)))
      return p + __builtin_ctz(mask);
  }
#endif
  for (; p < end; ++p)
    if (((*p == Cs) || ...)) return p;
  return end;
}

// Past the "*/" that ends a block comment at `p`; `end` when none does.
const char* PastBlockComment(const char* p, const char* end, bool& closed) {
  for (;;) {
    p = FindAny<'*'>(p, end);
    if (p == end) {
      closed = false;
      return end;
    }
    ++p;
    if (p < end && *p == '/') {
      closed = true;
      return p + 1;
    }
  }
}

// Past the string or rune whose opening `quote` stands right before `p`; at
// the line feed (or `end`) that ends one left open.
const char* PastQuoted(const char* p, const char* end, char quote,
                       bool& closed) {
  for (;;) {
    const char* hit = quote == '"' ? FindAny<'"', '\\', '\n'>(p, end)
                                   : FindAny<'\'', '\\', '\n'>(p, end);
    if (hit == end || *hit == '\n') {
      closed = false;
      return hit;
    }
    p = hit + 1;
    if (*hit == quote) {
      closed = true;
      return p;
    }
    if (p < end && *p != '\n') ++p;  // the escaped byte
  }
}

}  // namespace

bool GoScanner::Next(Span& span) {
  const char* base = text_.data();
  const char* end = base + text_.size();
  const char* p = base + at_;
  if (p >= end) return false;
  span.depth = state_.depth;
  span.begin = at_;
  span.open = false;
  bool closed = true;
  if (state_.mode == Mode::kBlockComment) {
    span.kind = SpanKind::kComment;
    p = PastBlockComment(p, end, closed);
    if (closed) state_.mode = Mode::kCode;
  } else if (state_.mode == Mode::kRawString) {
    span.kind = SpanKind::kRawString;
    p = FindAny<'`'>(p, end);
    closed = p < end;
    if (closed) {
      ++p;
      state_.mode = Mode::kCode;
    }
  } else if (*p == '`') {
    span.kind = SpanKind::kRawString;
    p = FindAny<'`'>(p + 1, end);
    closed = p < end;
    if (closed)
      ++p;
    else
      state_.mode = Mode::kRawString;
  } else if (*p == '"' || *p == '\'') {
    span.kind = *p == '"' ? SpanKind::kString : SpanKind::kRune;
    p = PastQuoted(p + 1, end, *p, closed);
  } else if (*p == '/' && p + 1 < end && p[1] == '/') {
    span.kind = SpanKind::kComment;
    p = FindAny<'\n'>(p + 2, end);
  } else if (*p == '/' && p + 1 < end && p[1] == '*') {
    span.kind = SpanKind::kComment;
    p = PastBlockComment(p + 2, end, closed);
    if (!closed) state_.mode = Mode::kBlockComment;
  } else {
    span.kind = SpanKind::kCode;
    for (const char* from = p;;) {
      const char* hit = FindAny<'/', '"', '\'', '`', '{', '}'>(from, end);
      if (hit == end) {
        p = end;
        break;
      }
      if (*hit == '{' || *hit == '}') {
        if (*hit == '{')
          ++state_.depth;
        else if (state_.depth > 0)
          --state_.depth;
        p = hit + 1;
        break;
      }
      if (*hit == '/' && (hit + 1 >= end || (hit[1] != '/' && hit[1] != '*'))) {
        from = hit + 1;
        continue;
      }
      p = hit;
      break;
    }
  }
  span.open = !closed;
  span.end = static_cast<size_t>(p - base);
  at_ = span.end;
  return true;
}

}  // namespace utils
