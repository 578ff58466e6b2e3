/*
 * Cuts Go source into spans and skips over bodies by jumping between the bytes that matter. Next
 * yields one span at a time, while SkipToDepth passes whole blocks without making spans; both
 * advance the same position and the caller's ScanState, so a comment or raw string left open in
 * one text is resumed in the next. Find supplies most of the jumps from per-block bit masks, which
 * Load computes when they are first asked for and keeps for the current block.
 */
#include "utils/reader/go_scanner.h"

#include <algorithm>
#include <cstring>

#include "utils/reader/go_literals.h"

namespace utils {

using Mode = ScanState::Mode;

GoScanner::GoScanner(std::string_view text, ScanState& state, size_t from)
    : text_(text),
      state_(state),
      at_(from),
      classify_(BestClassifier().classify),
      walk_(BestClassifier().walk) {}

// The classes are computed in two lots, each at its first use, so a search that needs one does not
// pay for the other. Moving to another block clears both flags, since the masks still describe the
// old one.
void GoScanner::Load(size_t block, bool code, bool rest) {
  if (block != cache_.block) {
    cache_.block = block;
    cache_.code = cache_.rest = false;
  }
  if (code && !cache_.code) {
    cache_.code = true;
    Classify(false);
  }
  if (rest && !cache_.rest) {
    cache_.rest = true;
    Classify(true);
  }
}

void GoScanner::Classify(bool rest) {
  size_t block = cache_.block;
  if (block + 64 <= text_.size()) {
    classify_(text_.data() + block, cache_.masks, rest);
    return;
  }
  // The last, short block: the bytes past the text are none of a class.
  char padded[64] = {};
  std::memcpy(padded, text_.data() + block, text_.size() - block);
  classify_(padded, cache_.masks, rest);
}

template <ByteClass... Cs>
inline __attribute__((always_inline)) size_t GoScanner::Find(size_t at) {
  while (at < text_.size()) {
    size_t block = at & ~size_t{63};
    Load(block, ((Cs < kFirstRest) || ...), ((Cs >= kFirstRest) || ...));
    // Bit i stands for byte i of the block. For `at` 70 in block 64 the shift by 6 clears bits 0
    // to 5, so a match before the starting point is not found again.
    uint64_t hits = (cache_.masks[Cs] | ...) & (~uint64_t{0} << (at - block));
    if (hits != 0) return block + static_cast<size_t>(__builtin_ctzll(hits));
    at = block + 64;
  }
  return text_.size();
}

size_t GoScanner::LineEnd(size_t at) const {
  size_t feed = LineCommentEnd(text_.data(), text_.size(), at);
  return feed == SIZE_MAX ? text_.size() : feed;
}

size_t GoScanner::PastBlockComment(size_t at, bool& closed) {
  // A comment's stars are few: memchr finds them sooner than the classes of
  // the blocks would.
  for (;;) {
    const void* found = std::memchr(text_.data() + at, '*', text_.size() - at);
    size_t star = found ? static_cast<size_t>(static_cast<const char*>(found) -
                                              text_.data())
                        : text_.size();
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
  // When the short search gives up it has already moved `at`, never to the middle of an escape, so
  // the loop below goes on from there.
  if (PastShortLiteral(text_.data(), text_.size(), at, quote, closed))
    return at;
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
    // A line feed after a backslash is not skipped: the next search must find it and leave the
    // literal open there.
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
  // The carried mode is tested before the byte itself, because inside a comment or raw string a
  // quote or slash begins nothing.
  if (state_.mode == Mode::kBlockComment) {
    span.kind = SpanKind::kComment;
    p = PastBlockComment(p, closed);
    if (closed) state_.mode = Mode::kCode;
  } else if (state_.mode == Mode::kRawString || c == '`') {
    span.kind = SpanKind::kRawString;
    // A raw string carried over is searched from its first byte, which may be the closing
    // backtick; a new one from the byte after its opening backtick.
    p = Find<kBacktick>(state_.mode == Mode::kRawString ? p : p + 1);
    closed = p < text_.size();
    if (closed) ++p;
    state_.mode = closed ? Mode::kCode : Mode::kRawString;
  } else if (c == '"' || c == '\'') {
    span.kind = c == '"' ? SpanKind::kString : SpanKind::kRune;
    p = PastQuoted(p + 1, c, closed);
  } else if (c == '/' && next == '/') {
    span.kind = SpanKind::kComment;
    p = LineEnd(p + 2);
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
      // A slash followed by neither a slash nor a star is division, so the code span goes on past
      // it.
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
  using Stop = CodeWalk::Stop;
  const size_t end = text_.size();
  bool closed = true;
  while (at_ < end) {
    if (state_.mode == Mode::kBlockComment) {
      at_ = PastBlockComment(at_, closed);
      // The mode stays in the comment, so the next text resumes there.
      if (!closed) return false;
      state_.mode = Mode::kCode;
      continue;
    }
    // A body is mostly field lines whose only bytes that matter are in
    // their tags: whole blocks are walked, a stop made only at an opener.
    CodeWalk walk{at_, state_.depth, state_.mode == Mode::kRawString};
    walk_(text_.data(), end, depth, walk, cache_);
    if (walk.stop == Stop::kBlocksEnd && walk.at < end) {
      // The last, short block: the bytes past the text are none of a class.
      size_t tail = walk.at & ~size_t{63};
      char padded[64] = {};
      std::memcpy(padded, text_.data() + tail, end - tail);
      walk.at -= tail;
      // The padded block starts at offset 0, which in `cache_` would mean the first block of the
      // text, so it gets a cache of its own.
      BlockCache tailCache;
      walk_(padded, sizeof padded, depth, walk, tailCache);
      // The walk may run into the padding. With 100 bytes of text the tail is at 64; a walk to the
      // end of the padded block gives 128, cut back to 100.
      walk.at = std::min(end, tail + walk.at);
    }
    at_ = walk.at;
    state_.depth = walk.depth;
    state_.mode = walk.inRaw ? Mode::kRawString : Mode::kCode;
    if (walk.stop == Stop::kDepth) return true;
    if (walk.stop != Stop::kOpener) continue;
    char opener = text_[at_++];
    // An opener other than a slash is a quote that starts a string or rune. A slash that starts no
    // comment matches no branch, and the walk goes on after it.
    if (opener != '/') {
      at_ = PastQuoted(at_, opener, closed);
    } else if (at_ < end && text_[at_] == '/') {
      at_ = LineEnd(at_);  // the line feed is code
    } else if (at_ < end && text_[at_] == '*') {
      state_.mode = Mode::kBlockComment;
      ++at_;
    }
  }
  return false;
}

}  // namespace utils
