#include "utils/go_lexer.h"

#include <cstring>

#include "utils/platform.h"

#if VUEGEN_SSE2_SEARCH
#include <emmintrin.h>
#endif

namespace utils {
namespace {

using Mode = GoLexer::Mode;

// The first of the bytes `Cs` in [p, end), or end. Every byte of a large
// models file passes through here, most of them between two bytes of
// interest, so sixteen are tested at once.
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

// Past the interpreted string or rune whose opening `quote` stands right
// before `p`; at the line feed (or `end`) that ends an unclosed one.
const char* SkipQuoted(const char* p, const char* end, char quote) {
  for (;;) {
    const char* hit = quote == '"' ? FindAny<'"', '\\', '\n'>(p, end)
                                   : FindAny<'\'', '\\', '\n'>(p, end);
    if (hit == end || *hit == '\n') return hit;
    p = hit + 1;
    if (*hit == quote) return p;
    if (p < end && *p != '\n') ++p;  // the escaped byte
  }
}

// Lexes [p, end), where a line feed ends a line. With `stop`, returns the
// start of the first line after `p` that begins at the top level; `end`
// when there is none.
const char* Lex(GoLexer& lexer, const char* p, const char* end, bool stop) {
  while (p < end) {
    if (lexer.mode == Mode::kRawString) {
      const char* tick = FindAny<'`'>(p, end);
      if (tick == end) return end;
      p = tick + 1;
      lexer.mode = Mode::kCode;
      continue;
    }
    if (lexer.mode == Mode::kBlockComment) {
      for (;;) {
        const char* star = FindAny<'*'>(p, end);
        if (star == end) return end;
        p = star + 1;
        if (p < end && *p == '/') break;
      }
      ++p;
      lexer.mode = Mode::kCode;
      continue;
    }
    // Line feeds matter only where a line at the top level may follow.
    const char* hit = stop && lexer.depth == 0
                          ? FindAny<'\n', '/', '"', '\'', '`', '{', '}'>(p, end)
                          : FindAny<'/', '"', '\'', '`', '{', '}'>(p, end);
    if (hit == end) return end;
    p = hit + 1;
    switch (*hit) {
      case '\n':
        return p;
      case '{':
        ++lexer.depth;
        break;
      case '}':
        if (lexer.depth > 0) --lexer.depth;
        break;
      case '`':
        lexer.mode = Mode::kRawString;
        break;
      case '/':
        if (p < end && *p == '*') {
          lexer.mode = Mode::kBlockComment;
          ++p;
        } else if (p < end && *p == '/') {
          // The line feed that ends the comment is lexed as code.
          p = FindAny<'\n'>(p, end);
        }
        break;
      default:  // '"' or '\''
        p = SkipQuoted(p, end, *hit);
        break;
    }
  }
  return end;
}

}  // namespace

void LexLine(GoLexer& lexer, std::string_view line) {
  Lex(lexer, line.data(), line.data() + line.size(), false);
}

size_t LexToTopLevelLine(GoLexer& lexer, std::string_view lines) {
  if (lexer.AtTopLevel()) return 0;
  return Lex(lexer, lines.data(), lines.data() + lines.size(), true) -
         lines.data();
}

}  // namespace utils
