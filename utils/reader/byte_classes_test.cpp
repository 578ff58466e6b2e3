#include "utils/reader/byte_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

namespace utils {
namespace {

// Every width this build has and the CPU runs finds what the scalar
// definition finds, in every class, for blocks dense with the bytes that
// matter and for blocks of any bytes.
TEST(BlockClassifiers, EveryWidthFindsWhatTheScalarOneFinds) {
  size_t count = 0;
  std::array<BlockClassifier, 3> built = BuiltClassifiers(&count);
  ASSERT_GE(count, 1u);
  EXPECT_EQ(built[0].name, "scalar");
#if defined(__SSE2__) && !defined(VUEGEN_PORTABLE)
  EXPECT_GE(count, 2u) << "SSE2 is the baseline";
#endif
  const std::string dense("\"'`/{}*\n\\ ax\0\xff", 14);
  std::mt19937 random(29);
  for (int round = 0; round < 2000; ++round) {
    char block[64];
    for (char& byte : block)
      byte = round % 2 ? dense[random() % dense.size()]
                       : static_cast<char>(random() % 256);
    BlockMasks expected{}, got{};
    built[0].classify(block, expected, false);
    built[0].classify(block, expected, true);
    for (size_t width = 1; width < count; ++width) {
      got.fill(~uint64_t{0});
      built[width].classify(block, got, false);
      // Each part leaves the other alone.
      EXPECT_EQ(got[kFirstRest], ~uint64_t{0}) << built[width].name;
      built[width].classify(block, got, true);
      EXPECT_EQ(got, expected) << built[width].name << ", round " << round;
    }
  }
  // The best one is one of them.
  bool found = false;
  for (size_t width = 0; width < count; ++width)
    found |= built[width].classify == BestClassifier().classify;
  EXPECT_TRUE(found);
}

// A walk byte by byte, the definition the block walks must equal: short
// literals, line comments and slashes alone are passed, any other opener
// stops it.
CodeWalk WalkByBytes(std::string_view data, int64_t target, CodeWalk walk) {
  using Stop = CodeWalk::Stop;
  size_t whole = data.size() & ~size_t{63};
  while (walk.at < whole) {
    char c = data[walk.at];
    if (walk.inRaw || c == '`') {
      if (c == '`') walk.inRaw = !walk.inRaw;
      ++walk.at;
      continue;
    }
    if (c == '"' || c == '\'') {
      // Within its first bytes, not past the data.
      size_t end = walk.at + 1, last = std::min(data.size(), end + 24);
      while (end < last && data[end] != c && data[end] != '\n')
        end +=
            data[end] == '\\' && end + 1 < data.size() && data[end + 1] != '\n'
                ? 2
                : 1;
      if (end >= last || end >= data.size()) break;
      size_t past = data[end] == c ? end + 1 : end;
      if (past == data.size()) break;
      walk.at = past;
      continue;
    }
    if (c == '/') {
      size_t next = walk.at + 1;
      size_t feed = next < data.size() && data[next] == '/'
                        ? data.find('\n', next)
                        : std::string_view::npos;
      if (next < data.size() && data[next] == '/' && feed != data.npos) {
        walk.at = feed;
        continue;
      }
      if (next >= data.size() || data[next] == '/' || data[next] == '*') break;
      walk.at = next;
      continue;
    }
    if (c == '{') {
      ++walk.depth;
    } else if (c == '}') {
      if (walk.depth > 0) --walk.depth;
      if (walk.depth == target) {
        ++walk.at;
        walk.stop = Stop::kDepth;
        return walk;
      }
    }
    ++walk.at;
  }
  walk.stop = walk.at < whole ? Stop::kOpener : Stop::kBlocksEnd;
  return walk;
}

// Every width walks as the bytes do: raw strings across blocks, braces
// inside them, the depth held at 0, a start inside a block, a walk resumed.
TEST(BlockClassifiers, EveryWidthWalksCodeAsItsBytesGo) {
  size_t count = 0;
  std::array<BlockClassifier, 3> built = BuiltClassifiers(&count);
  const std::string dense("``{{}}\"'/ a\n\\", 13);
  std::mt19937 random(30);
  for (int round = 0; round < 3000; ++round) {
    std::string data(64 * (1 + random() % 4) + random() % 64, ' ');
    for (char& byte : data)
      if (random() % 3 != 0) byte = dense[random() % dense.size()];
    CodeWalk start{random() % data.size(), static_cast<int64_t>(random() % 4),
                   random() % 2 == 0};
    auto target = static_cast<int64_t>(random() % 3) - 1;
    CodeWalk expected = WalkByBytes(data, target, start);
    for (size_t width = 0; width < count; ++width) {
      CodeWalk got = start;
      BlockCache cache;
      built[width].walk(data.data(), data.size(), target, got, cache);
      std::string where =
          std::string(built[width].name) + ", round " + std::to_string(round);
      EXPECT_EQ(got.stop, expected.stop) << where;
      EXPECT_EQ(got.at, expected.at) << where;
      EXPECT_EQ(got.depth, expected.depth) << where;
      EXPECT_EQ(got.inRaw, expected.inRaw) << where;
      // Resumed past an opener, the walk takes the classes it left for
      // that block and goes as a walk from nothing does.
      if (got.stop != CodeWalk::Stop::kOpener) continue;
      CodeWalk resumed = got, fresh = got;
      ++resumed.at, ++fresh.at;
      BlockCache none;
      built[width].walk(data.data(), data.size(), target, resumed, cache);
      built[width].walk(data.data(), data.size(), target, fresh, none);
      EXPECT_EQ(resumed.stop, fresh.stop) << where;
      EXPECT_EQ(resumed.at, fresh.at) << where;
      EXPECT_EQ(resumed.depth, fresh.depth) << where;
    }
  }
}

// An identifier ends at the first byte of none, wherever it falls in the
// widths' steps of 16 bytes; the bytes just outside each range of an
// identifier's bytes stop it, and so does every byte with the high bit.
TEST(BlockClassifiers, EveryWidthMeasuresIdentifiers) {
  size_t count = 0;
  std::array<BlockClassifier, 3> built = BuiltClassifiers(&count);
  const std::string word = "aZ_09zA" + std::string(40, 'm');
  const std::string stoppers("\n {/:@[`^\x7f\x80\xc1\xdb\xfa\0", 15);
  for (size_t length : {0, 1, 7, 15, 16, 17, 31, 32, 33, 47}) {
    for (char stop : stoppers) {
      std::string text = word.substr(0, length) + stop + "abc\n";
      for (size_t width = 0; width < count; ++width)
        EXPECT_EQ(built[width].identifier(text.data(), text.size()), length)
            << built[width].name << ", " << length << ", byte "
            << static_cast<int>(static_cast<unsigned char>(stop));
    }
  }
  // Every byte value, alone before a line feed and inside a step of 16.
  for (int c = 0; c < 256; ++c) {
    const char text[] = {static_cast<char>(c), '\n'};
    bool identifier = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                      (c >= 'A' && c <= 'Z') || c == '_';
    std::string padded =
        std::string(5, 'x') + text[0] + std::string(14, 'x') + '\n';
    for (size_t width = 0; width < count; ++width) {
      EXPECT_EQ(built[width].identifier(text, 2), identifier ? 1u : 0u) << c;
      EXPECT_EQ(built[width].identifier(padded.data(), padded.size()),
                identifier ? 20u : 5u)
          << built[width].name << ", " << c;
    }
  }
}

}  // namespace
}  // namespace utils
