#include "utils/reader/go_scanner.h"

#include <algorithm>
#include <cstring>

namespace utils {

using Mode = ScanState::Mode;

GoScanner::GoScanner(std::string_view text, ScanState& state, size_t from)
    : text_(text), state_(state), at_(from), classify_(BestClassifier()) {}

void GoScanner::Load(size_t block, bool rest) {
  if (block != block_) {
    block_ = block;
    restLoaded_ = false;
    Classify(0, kFirstFound);
  }
  if (rest && !restLoaded_) {
    restLoaded_ = true;
    Classify(kFirstFound, kByteClasses);
  }
}

void GoScanner::Classify(int from, int to) {
  if (block_ + 64 <= text_.size()) {
    classify_(text_.data() + block_, masks_, from, to);
    return;
  }
  // The last, short block: the bytes past the text are none of a class.
  char padded[64] = {};
  std::memcpy(padded, text_.data() + block_, text_.size() - block_);
  classify_(padded, masks_, from, to);
}

template <ByteClass... Cs>
inline __attribute__((always_inline)) size_t GoScanner::Find(size_t at) {
  while (at < text_.size()) {
    size_t block = at & ~size_t{63};
    Load(block, ((Cs >= kFirstFound) || ...));
    uint64_t hits = (masks_[Cs] | ...) & (~uint64_t{0} << (at - block));
    if (hits != 0) return block + static_cast<size_t>(__builtin_ctzll(hits));
    at = block + 64;
  }
  return text_.size();
}

size_t GoScanner::PastBlockComment(size_t at, bool& closed) {
  for (;;) {
    size_t star = Find<kStar>(at);
    if (star == text_.size()) {
      closed = false;
      return star;
    }
    if (star + 1 < text_.size() && text_[star + 1] == '/') {
      closed = true;
      return star + 2;
    }
    at = star + 1;
  }
}

size_t GoScanner::PastQuoted(size_t at, char quote, bool& closed) {
  for (;;) {
    size_t hit = quote == '"' ? Find<kQuote, kBackslash, kLineFeed>(at)
                              : Find<kApostrophe, kBackslash, kLineFeed>(at);
    if (hit == text_.size() || text_[hit] == '\n') {
      closed = false;
      return hit;
    }
    at = hit + 1;
    if (text_[hit] == quote) {
      closed = true;
      return at;
    }
    if (at < text_.size() && text_[at] != '\n') ++at;  // the escaped byte
  }
}

bool GoScanner::Next(Span& span) {
  if (at_ >= text_.size()) return false;
  span.depth = state_.depth;
  span.begin = at_;
  bool closed = true;
  size_t p = at_;
  char c = text_[p];
  char next = p + 1 < text_.size() ? text_[p + 1] : '\0';
  if (state_.mode == Mode::kBlockComment) {
    span.kind = SpanKind::kComment;
    p = PastBlockComment(p, closed);
    if (closed) state_.mode = Mode::kCode;
  } else if (state_.mode == Mode::kRawString || c == '`') {
    span.kind = SpanKind::kRawString;
    p = Find<kBacktick>(state_.mode == Mode::kRawString ? p : p + 1);
    closed = p < text_.size();
    if (closed) ++p;
    state_.mode = closed ? Mode::kCode : Mode::kRawString;
  } else if (c == '"' || c == '\'') {
    span.kind = c == '"' ? SpanKind::kString : SpanKind::kRune;
    p = PastQuoted(p + 1, c, closed);
  } else if (c == '/' && next == '/') {
    span.kind = SpanKind::kComment;
    p = Find<kLineFeed>(p + 2);
  } else if (c == '/' && next == '*') {
    span.kind = SpanKind::kComment;
    p = PastBlockComment(p + 2, closed);
    if (!closed) state_.mode = Mode::kBlockComment;
  } else {
    span.kind = SpanKind::kCode;
    for (size_t from = p;;) {
      size_t hit = Find<kCodeByte>(from);
      if (hit == text_.size()) {
        p = hit;
        break;
      }
      char at = text_[hit];
      if (at == '{' || at == '}') {
        if (at == '{')
          ++state_.depth;
        else if (state_.depth > 0)
          --state_.depth;
        p = hit + 1;
        break;
      }
      if (at == '/' && (hit + 1 >= text_.size() ||
                        (text_[hit + 1] != '/' && text_[hit + 1] != '*'))) {
        from = hit + 1;
        continue;
      }
      p = hit;
      break;
    }
  }
  span.open = !closed;
  span.end = p;
  at_ = p;
  return true;
}

bool GoScanner::SkipToDepth(int64_t depth) {
  const size_t end = text_.size();
  bool closed = true;
  // The bytes that matter in code, and backticks, of the block at hand: a
  // body is mostly field lines whose only such bytes are their tags'.
  size_t block = SIZE_MAX;
  uint64_t code = 0, ticks = 0;
  auto next = [&](bool tick) -> size_t {
    for (;;) {
      size_t at = at_ & ~size_t{63};
      if (at >= end) return end;
      if (at != block) {
        Load(at, false);
        block = at;
        code = masks_[kCodeByte];
        ticks = masks_[kBacktick];
      }
      uint64_t hits = (tick ? ticks : code) & (~uint64_t{0} << (at_ - at));
      if (hits != 0)
        return std::min(end, at + static_cast<size_t>(__builtin_ctzll(hits)));
      at_ = at + 64;
    }
  };
  while (at_ < end) {
    if (state_.mode == Mode::kBlockComment) {
      at_ = PastBlockComment(at_, closed);
      if (!closed) return false;
      state_.mode = Mode::kCode;
      continue;
    }
    if (state_.mode == Mode::kRawString) {
      size_t tick = next(true);
      if (tick == end) {
        at_ = end;
        return false;
      }
      at_ = tick + 1;
      state_.mode = Mode::kCode;
      continue;
    }
    size_t hit = next(false);
    if (hit == end) {
      at_ = end;
      return false;
    }
    at_ = hit + 1;
    switch (text_[hit]) {
      case '{':
        ++state_.depth;
        break;
      case '}':
        if (state_.depth > 0) --state_.depth;
        if (state_.depth == depth) return true;
        break;
      case '`':
        state_.mode = Mode::kRawString;
        break;
      case '/':
        if (at_ < end && text_[at_] == '/') {
          at_ = Find<kLineFeed>(at_);  // the line feed is code
        } else if (at_ < end && text_[at_] == '*') {
          state_.mode = Mode::kBlockComment;
          ++at_;
        }
        break;
      default:  // a quote
        at_ = PastQuoted(at_, text_[hit], closed);
        break;
    }
  }
  return false;
}

}  // namespace utils
