#include "utils/reader/byte_classes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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
    built[0].classify(block, expected, 0, kByteClasses);
    for (size_t width = 1; width < count; ++width) {
      got.fill(~uint64_t{0});
      built[width].classify(block, got, 0, kByteClasses);
      EXPECT_EQ(got, expected) << built[width].name << ", round " << round;
      // A part of the classes leaves the others alone.
      got.fill(0);
      built[width].classify(block, got, kFirstFound, kByteClasses);
      EXPECT_EQ(got[kCodeByte], 0u) << built[width].name;
      EXPECT_EQ(got[kLineFeed], expected[kLineFeed]) << built[width].name;
    }
  }
  // The best one is one of them.
  bool found = false;
  for (size_t width = 0; width < count; ++width)
    found |= built[width].classify == BestClassifier();
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace utils
