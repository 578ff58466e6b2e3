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

// Past the "*/" that ends the block comment in which `p` stands; nullptr
// when [p, end) holds none.
const char* PastBlockComment(const char* p, const char* end) {
  for (;; ++p) {
    p = FindAny<'*'>(p, end);
    if (p == end) return nullptr;
    if (p + 1 < end && p[1] == '/') return p + 2;
  }
}

// Calls `onCode` with the position of each of the bytes "{", "}" and ";"
// that stand in code in `text`, which begins in code, until it returns
// false; skips comments and literals. False when `onCode` stopped it.
template <typename OnCode>
bool ForEachCodeByte(std::string_view text, OnCode onCode) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (const char* p = begin; p < end;) {
    const char* hit = FindAny<'{', '}', ';', '/', '"', '\'', '`'>(p, end);
    if (hit == end) break;
    p = hit + 1;
    switch (*hit) {
      case '`':
        p = FindAny<'`'>(p, end);
        if (p < end) ++p;
        break;
      case '/':
        if (p < end && *p == '/') return true;
        if (p < end && *p == '*') {
          p = PastBlockComment(p + 1, end);
          if (p == nullptr) return true;
        }
        break;
      case '"':
      case '\'':
        p = SkipQuoted(p, end, *hit);
        break;
      default:
        if (!onCode(static_cast<size_t>(hit - begin))) return false;
        break;
    }
  }
  return true;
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

std::string_view WithoutComments(std::string_view line, GoLexer::Mode start,
                                 std::string& scratch) {
  const char* p = line.data();
  const char* end = p + line.size();
  if (start == Mode::kCode && FindAny<'/'>(p, end) == end) return line;
  const char* kept = p;  // the first byte not yet copied to `scratch`
  bool changed = false;
  scratch.clear();
  if (start == Mode::kBlockComment) {
    const char* past = PastBlockComment(p, end);
    kept = p = past ? past : end;
    changed = true;
  } else if (start == Mode::kRawString) {
    p = FindAny<'`'>(p, end);
    if (p < end) ++p;
  }
  while (p < end) {
    const char* hit = FindAny<'/', '"', '\'', '`'>(p, end);
    if (hit == end) break;
    p = hit + 1;
    if (*hit == '`') {
      p = FindAny<'`'>(p, end);
      if (p < end) ++p;
    } else if (*hit != '/') {
      p = SkipQuoted(p, end, *hit);
    } else if (p < end && (*p == '/' || *p == '*')) {
      scratch.append(kept, hit);
      changed = true;
      if (*p == '/') {
        scratch += ' ';
        kept = end;
        break;
      }
      // One that does not end here takes the rest of the line.
      const char* past = PastBlockComment(p + 1, end);
      if (past) scratch += ' ';
      kept = p = past ? past : end;
    }
  }
  if (!changed) return line;
  scratch.append(kept, end);
  return scratch;
}

std::optional<std::string_view> BracedText(std::string_view line, size_t from) {
  size_t open = std::string_view::npos;
  int64_t depth = 0;
  size_t close = std::string_view::npos;
  ForEachCodeByte(line, [&](size_t at) {
    if (at < from) return true;
    char c = line[at];
    if (open == std::string_view::npos) {
      if (c == '{') open = at, depth = 1;
      return true;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) {
      close = at;
      return false;
    }
    return true;
  });
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(open + 1, close - open - 1);
}

std::vector<std::string_view> CutAtSemicolons(std::string_view code) {
  std::vector<std::string_view> pieces;
  int64_t depth = 0;
  size_t begin = 0;
  ForEachCodeByte(code, [&](size_t at) {
    char c = code[at];
    if (c == '{') ++depth;
    if (c == '}' && depth > 0) --depth;
    if (c == ';' && depth == 0) {
      pieces.push_back(code.substr(begin, at - begin));
      begin = at + 1;
    }
    return true;
  });
  pieces.push_back(code.substr(begin));
  return pieces;
}

}  // namespace utils
