#include "generation/fill_template.h"

#include <gtest/gtest.h>

#include <string>

namespace generation {
namespace {

// A call with more or fewer values than slots does not compile, so only the
// filling itself is tested here.
TEST(FillTemplate, ReplacesSlotsInOrderAndNothingElse) {
  EXPECT_EQ(FillTemplate("a%sb%s%sc", "1", "", std::string("3")), "a1b3c");
  // A value's own "%s" and a lone "%" are text, not slots.
  EXPECT_EQ(FillTemplate("%s|%s|100%", "%s", "x"), "%s|x|100%");
  EXPECT_EQ(FillTemplate("no slot"), "no slot");
}

TEST(AppendTemplate, AppendsAndLetsAFunctionWriteItsSlotInPlace) {
  std::string text = "so far ";
  AppendTemplate(text, "<%s|%s>", "a",
                 [](std::string& out) { out += out.size() == 10 ? "b" : "?"; });
  EXPECT_EQ(text, "so far <a|b>");
}

}  // namespace
}  // namespace generation
