#include "generation/fill_template.h"

#include <gtest/gtest.h>

namespace generation {
namespace {

TEST(FillTemplate, ReplacesSlotsInOrderAndNothingElse) {
  EXPECT_EQ(FillTemplate("a%sb%s%sc", {"1", "", "3"}), "a1b3c");
  // A value's own "%s" and a lone "%" are text, not slots.
  EXPECT_EQ(FillTemplate("%s|%s|100%", {"%s", "x"}), "%s|x|100%");
  EXPECT_EQ(FillTemplate("%s and %s", {"only"}), "only and %s");
}

}  // namespace
}  // namespace generation
