/*
 * Checks how names become screen cells: LabelWidth must agree with the glyphs LabelGlyphs builds,
 * written out by Shape. Both measure by the current LC_CTYPE locale, so each test first sets one
 * through a LocaleScope, which puts the old one back at the end.
 */
#include "cmd/label_cells.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace cmd {
namespace {

class LocaleScope {
 public:
  // The old locale's name is copied into a string before the change, since a later setlocale call
  // may overwrite the text it returned.
  explicit LocaleScope(const char* locale)
      : before_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, locale) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_CTYPE, before_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

// Each glyph's characters, "|" between glyphs; width 2 glyphs marked "²".
std::wstring Shape(const std::vector<LabelGlyph>& glyphs) {
  std::wstring shape;
  for (const LabelGlyph& glyph : glyphs) {
    if (!shape.empty()) shape += L'|';
    shape += glyph.chars;
    if (glyph.width == 2) shape += L'²';
  }
  return shape;
}

struct CellCase {
  const char* name;
  std::string label;
  int width;
  std::wstring shape;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class Cells : public testing::TestWithParam<CellCase> {};

TEST_P(Cells, MeasuredAsTheTerminalDrawsThem) {
  LocaleScope utf8("C.UTF-8");
  // Without this locale the widths below would be measured by other rules, so the test stops here.
  ASSERT_TRUE(utf8.ok());
  const CellCase& c = GetParam();
  EXPECT_EQ(LabelWidth(c.label), c.width);
  // 1000 cells are more than any label in the table takes, so nothing is cut.
  EXPECT_EQ(Shape(LabelGlyphs(c.label, 1000)), c.shape);
}

// An escaped byte takes four cells: a, \xff and b make 1 + 4 + 1 = 6, and the three bytes of
// U+202E make 12, or 14 with A and B.
INSTANTIATE_TEST_SUITE_P(
    LabelCells, Cells,
    testing::Values(
        CellCase{"Ascii", "User", 4, L"U|s|e|r"},
        CellCase{"Cjk", "用户", 4, L"用²|户²"},
        CellCase{"Emoji", "😀x", 3, L"😀²|x"},
        CellCase{"CombiningJoinsBase", "e\u0301x", 2, L"e\u0301|x"},
        CellCase{"LeadingCombiningReplaced", "\u0301a", 2, L"\uFFFD|a"},
        // Shown as the messages show a name.
        CellCase{"InvalidByteAsHex",
                 "a\xff"
                 "b",
                 6, L"a|\\|x|f|f|b"},
        CellCase{"TruncatedSequenceAsHex", "a\xe7\x94", 9,
                 L"a|\\|x|e|7|\\|x|9|4"},
        CellCase{"ControlsAsHex", "a\tb\x1b", 10, L"a|\\|x|0|9|b|\\|x|1|b"},
        CellCase{"NulAsHex", std::string("A\0B", 3), 6, L"A|\\|x|0|0|B"},
        CellCase{"RightToLeftOverrideAsHex", "A\u202EB", 14,
                 L"A|\\|x|e|2|\\|x|8|0|\\|x|a|e|B"},
        CellCase{"BlankStaysABlank", "A B", 3, L"A| |B"},
        CellCase{"CombiningBeyondOneCellDropped",
                 "e\u0301\u0302\u0303\u0304\u0305\u0306", 1,
                 L"e\u0301\u0302\u0303\u0304"},
        CellCase{"Empty", "", 0, L""}),
    [](const testing::TestParamInfo<CellCase>& instance) {
      return instance.param.name;
    });

TEST(LabelCells, GlyphsStopAtTheRoomGiven) {
  LocaleScope utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  // The first glyph uses 2 of 3 cells and the second would need 4 in all. The glyphs end there, so
  // x is not moved up into the free cell.
  EXPECT_EQ(Shape(LabelGlyphs("用户x", 3)), L"用²");  // 户 would straddle
  EXPECT_EQ(Shape(LabelGlyphs("abc", 2)), L"a|b");
  EXPECT_EQ(Shape(LabelGlyphs("abc", 0)), L"");
}

TEST(LabelCells, UnshowableInAsciiLocaleBecomesQuestionMark) {
  LocaleScope ascii("C");
  ASSERT_TRUE(ascii.ok());
  EXPECT_EQ(LabelWidth("用a"), 2);
  EXPECT_EQ(Shape(LabelGlyphs("用a", 1000)), L"?|a");
}

}  // namespace
}  // namespace cmd
