/*
 * Checks the form model by playing key sequences on a fresh model and comparing the state they
 * leave. Four parameterised suites cover the key table, the names that come back, the vertical
 * layout and the columns; the first three build their models through AfterKeys, which also hands
 * back the last key's effect. Two plain tests follow the focus over many steps and across size
 * changes. No terminal is involved, since the model takes its screen size as plain numbers.
 */
#include "cmd/form_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"

namespace cmd {
namespace {

using K = FormKey;
using E = KeyEffect;

const std::vector<std::string> kTwo = {"A", "B"};  // button is element 2

// One character per checkbox: X ticked, . not.
std::string Ticks(const FormModel& model) {
  std::string ticks;
  for (char tick : model.ticked) ticks += tick ? 'X' : '.';
  return ticks;
}

// Plays `keys` in order on a new form. Only the last key's effect survives in `last`, so an early
// None does not show; an empty key list leaves None.
FormModel AfterKeys(const std::vector<std::string>& labels,
                    const std::vector<FormKey>& keys, KeyEffect* last,
                    int height = 24, int width = 80) {
  FormModel model =
      NewFormModel(test_support::NameListOf(labels), height, width);
  *last = E::None;
  for (FormKey key : keys) *last = ApplyKey(model, key);
  return model;
}

struct KeyCase {
  const char* name;
  std::vector<std::string> labels;
  std::vector<FormKey> keys;
  std::size_t focus;     // after the keys
  std::string ticks;     // after the keys
  KeyEffect lastEffect;  // of the last key
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// KeyCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTable : public testing::TestWithParam<KeyCase> {};

// The three checks belong together: a key may leave ticks and focus alone and still report an
// effect, as Quit does, or be ignored and report None.
TEST_P(KeyTable, KeyActsOnTicksAndFocus) {
  const KeyCase& c = GetParam();
  KeyEffect last;
  FormModel model = AfterKeys(c.labels, c.keys, &last);
  EXPECT_EQ(model.focus, c.focus);
  EXPECT_EQ(Ticks(model), c.ticks);
  EXPECT_EQ(last, c.lastEffect);
}

// With two labels, BackTab from element 0 wraps to the button, element 2, so a following Enter
// confirms instead of ticking. The cases with no labels have the button as element 0: Tab, BackTab
// and Escape then all aim at the element that already has the focus and give None, while Enter
// confirms straight away.
INSTANTIATE_TEST_SUITE_P(
    FormModel, KeyTable,
    testing::Values(
        KeyCase{"SpaceTicks", kTwo, {K::Space}, 0, "X.", E::Changed},
        KeyCase{"SpaceTwiceUnticks",
                kTwo,
                {K::Space, K::Space},
                0,
                "..",
                E::Changed},
        KeyCase{"EnterTicksAndKeepsFocus",
                kTwo,
                {K::Tab, K::Enter},
                1,
                ".X",
                E::Changed},
        KeyCase{"SpaceOnButtonDoesNothing",
                kTwo,
                {K::Tab, K::Tab, K::Space},
                2,
                "..",
                E::None},
        KeyCase{"EnterOnButtonConfirms",
                kTwo,
                {K::Space, K::BackTab, K::Enter},
                2,
                "X.",
                E::Confirmed},
        KeyCase{"TabGoesToNext", kTwo, {K::Tab}, 1, "..", E::Changed},
        KeyCase{"TabOnButtonGoesToFirst",
                kTwo,
                {K::Tab, K::Tab, K::Tab},
                0,
                "..",
                E::Changed},
        KeyCase{"BackTabOnFirstGoesToButton",
                kTwo,
                {K::BackTab},
                2,
                "..",
                E::Changed},
        KeyCase{"BackTabOnButtonGoesToPrevious",
                kTwo,
                {K::BackTab, K::BackTab},
                1,
                "..",
                E::Changed},
        KeyCase{"EscapeFromCheckbox",
                kTwo,
                {K::Tab, K::Escape},
                0,
                "..",
                E::Changed},
        KeyCase{"EscapeFromButton",
                kTwo,
                {K::BackTab, K::Escape},
                0,
                "..",
                E::Changed},
        KeyCase{"EscapeOnFirstStays", kTwo, {K::Escape}, 0, "..", E::None},
        KeyCase{"QuitOnCheckbox", kTwo, {K::Space, K::Quit}, 0, "X.", E::Quit},
        KeyCase{"QuitOnButton", kTwo, {K::BackTab, K::Quit}, 2, "..", E::Quit},
        KeyCase{
            "OtherKeyDoesNothing", kTwo, {K::Tab, K::Other}, 1, "..", E::None},
        KeyCase{"KeysAfterConfirmDoNothing",
                kTwo,
                {K::BackTab, K::Enter, K::Tab, K::Space, K::Enter},
                2,
                "..",
                E::None},
        KeyCase{"KeysAfterQuitDoNothing",
                kTwo,
                {K::Quit, K::Space, K::Tab},
                0,
                "..",
                E::None},
        KeyCase{"EmptyTabStaysOnButton", {}, {K::Tab}, 0, "", E::None},
        KeyCase{"EmptyBackTabStaysOnButton", {}, {K::BackTab}, 0, "", E::None},
        KeyCase{"EmptyEscapeStaysOnButton", {}, {K::Escape}, 0, "", E::None},
        KeyCase{"EmptySpaceDoesNothing", {}, {K::Space}, 0, "", E::None},
        KeyCase{"EmptyEnterConfirms", {}, {K::Enter}, 0, "", E::Confirmed}),
    [](const testing::TestParamInfo<KeyCase>& instance) {
      // GoogleTest accepts only letters, digits and underscores here and needs each name to be
      // unique within the suite, so case names are written as single words.
      return instance.param.name;
    });

struct ChoiceCase {
  const char* name;
  std::vector<std::string> labels;
  std::vector<FormKey> keys;
  std::vector<std::string> chosen;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class Choices : public testing::TestWithParam<ChoiceCase> {};

// The result depends on the closing state as well as on the ticks: a form that was quit or is
// still open yields an empty list even with boxes ticked.
TEST_P(Choices, ComeBackInListingOrder) {
  const ChoiceCase& c = GetParam();
  KeyEffect last;
  FormModel model = AfterKeys(c.labels, c.keys, &last);
  EXPECT_EQ(ChosenNames(model), c.chosen);
}

// The names are unsorted and "A" is there twice, so sorting the result or merging equal names
// would fail a case below.
const std::vector<std::string> kFour = {"C", "A", "B", "A"};  // button is 4

// In EqualNamesEachOnce the keys tick elements 1 and 3, both "A", and reach the button at 4.
// UntickedAgain uses Space and then Enter on element 0, which shows that both keys toggle the same
// tick. In ConfirmOnce the keys after the first confirming Enter must not clear the tick on "C".
INSTANTIATE_TEST_SUITE_P(
    FormModel, Choices,
    testing::Values(
        // Ticked 3, 0, 2, in that order.
        ChoiceCase{"TickedOutOfOrder",
                   kFour,
                   {K::BackTab, K::BackTab, K::Space, K::Escape, K::Space,
                    K::Tab, K::Tab, K::Enter, K::Tab, K::Tab, K::Enter},
                   {"C", "B", "A"}},
        ChoiceCase{
            "EqualNamesEachOnce",
            kFour,
            {K::Tab, K::Space, K::Tab, K::Tab, K::Space, K::Tab, K::Enter},
            {"A", "A"}},
        ChoiceCase{"NothingTicked", kFour, {K::BackTab, K::Enter}, {}},
        ChoiceCase{"UntickedAgain",
                   kFour,
                   {K::Space, K::Enter, K::BackTab, K::Enter},
                   {}},
        ChoiceCase{
            "QuitAfterTicks", kFour, {K::Space, K::Tab, K::Space, K::Quit}, {}},
        ChoiceCase{"StillOpen", kFour, {K::Space}, {}},
        ChoiceCase{"ConfirmOnce",
                   kFour,
                   {K::Space, K::BackTab, K::Enter, K::Enter, K::Escape,
                    K::Space, K::BackTab, K::Enter},
                   {"C"}}),
    [](const testing::TestParamInfo<ChoiceCase>& instance) {
      return instance.param.name;
    });

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Model" + std::to_string(i));
  return names;
}

// On a 24-row screen rows 1..22 hold the form: elements 0..10 before any
// scrolling (element i at row 1 + 2i).
struct LayoutCase {
  const char* name;
  int count;
  std::vector<FormKey> keys;
  int height;
  int focusRow;  // screen row of the focused element
  int scroll;
  ElementRange visible;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public testing::TestWithParam<LayoutCase> {};

// The row comes from ScreenRow and the range from VisibleElements, two separate calculations on
// the same scroll offset, so a slip in either one shows up here.
TEST_P(Layout, FocusedRowAndVisibleElements) {
  const LayoutCase& c = GetParam();
  KeyEffect last;
  FormModel model = AfterKeys(Names(c.count), c.keys, &last, c.height);
  EXPECT_EQ(ScreenRow(model, model.focus), c.focusRow);
  EXPECT_EQ(model.scroll, c.scroll);
  EXPECT_EQ(VisibleElements(model).first, c.visible.first);
  EXPECT_EQ(VisibleElements(model).last, c.visible.last);
}

// The parentheses matter: they ask for `count` copies of Tab, with the element type deduced from
// the key.
std::vector<FormKey> Tabs(int count) { return std::vector(count, K::Tab); }

// Ten tabs put the focus on row 21, which still fits. The eleventh leads to layout row 23, one
// past the last usable row 22, so scroll becomes 1 and element 0 drops out of view. One step up
// from the button of 30 labels gives layout row 59 and scroll 37: the focus stays on the last row
// instead of moving up the screen. With a height of 2 no row is usable, so scroll stays 0, the
// range is empty and the focused row, 61, lies off the screen.
INSTANTIATE_TEST_SUITE_P(
    FormModel, Layout,
    testing::Values(
        LayoutCase{
            "SmallListButtonAfterBlankRow", 3, {K::BackTab}, 24, 7, 0, {0, 4}},
        LayoutCase{"LastRowBeforeScrolling", 30, Tabs(10), 24, 21, 0, {0, 11}},
        LayoutCase{
            "FirstScrolledRowIsLastVisible", 30, Tabs(11), 24, 22, 1, {1, 12}},
        LayoutCase{"ButtonOfLongList", 30, {K::BackTab}, 24, 22, 39, {20, 31}},
        LayoutCase{"BackUpwardsKeepsFocusLast",
                   30,
                   {K::BackTab, K::BackTab},
                   24,
                   22,
                   37,
                   {19, 30}},
        LayoutCase{
            "BackToTopUnscrolls", 30, {K::BackTab, K::Tab}, 24, 1, 0, {0, 11}},
        LayoutCase{
            "EscapeUnscrolls", 30, {K::BackTab, K::Escape}, 24, 1, 0, {0, 11}},
        LayoutCase{"HundredThousand",
                   100000,
                   {K::BackTab},
                   24,
                   22,
                   199979,
                   {99990, 100001}},
        LayoutCase{"NoRoomForRows", 30, {K::BackTab}, 2, 61, 0, {0, 0}}),
    [](const testing::TestParamInfo<LayoutCase>& instance) {
      return instance.param.name;
    });

// Forty names and the button make 41 elements, so 41 keys bring the focus back to element 0. Both
// directions thus cross the wrap between first element and button, each starting from a new model.
TEST(FormModel, EveryElementIsShownWhileTabbingEitherWay) {
  for (FormKey key : {K::Tab, K::BackTab}) {
    FormModel model = NewFormModel(test_support::NameListOf(Names(40)), 24, 80);
    for (int step = 0; step <= 41; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      // The checks run before the key is applied, so step 0 covers the untouched form and step 41
      // the return to the start.
      int row = ScreenRow(model, model.focus);
      EXPECT_GE(row, FirstFormRow(model));
      EXPECT_LE(row, LastFormRow(model));
      ElementRange visible = VisibleElements(model);
      EXPECT_LE(visible.first, model.focus);
      EXPECT_GT(visible.last, model.focus);
      ApplyKey(model, key);
    }
  }
}

TEST(FormModel, ResizeKeepsFocusOnScreen) {
  FormModel model = NewFormModel(test_support::NameListOf(Names(30)), 24, 80);
  for (FormKey key : Tabs(11)) ApplyKey(model, key);
  // Element 11 has layout row 23. At height 10 the last usable row is 8, so scroll becomes 15 and
  // the focus lands there.
  Resize(model, 10, 80);
  EXPECT_EQ(ScreenRow(model, model.focus), 8);
  // At height 40 the last usable row is 38, past row 23, so the earlier offset has to vanish and
  // not linger.
  Resize(model, 40, 80);
  EXPECT_EQ(model.scroll, 0);
}

struct ColumnCase {
  const char* name;
  std::vector<std::string> labels;
  int width;
  int boxColumn;
  int labelRoom;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class Columns : public testing::TestWithParam<ColumnCase> {};

TEST_P(Columns, BoxOneCellAfterWidestLabel) {
  const ColumnCase& c = GetParam();
  FormModel model =
      NewFormModel(test_support::NameListOf(c.labels), 24, c.width);
  EXPECT_EQ(BoxColumn(model), c.boxColumn);
  EXPECT_EQ(LabelRoom(model), c.labelRoom);
}

// "OrderItem" takes 9 cells after a margin of 1 and a blank follows it, which puts the box in
// column 11. Without labels the widest is 0, giving column 2 and no label room.
INSTANTIATE_TEST_SUITE_P(
    FormModel, Columns,
    testing::Values(
        ColumnCase{"WidestLabel", {"User", "OrderItem", "Tag"}, 80, 11, 9},
        ColumnCase{"NoLabels", {}, 80, 2, 0},
        ColumnCase{"NarrowScreenCutsLabels", {"OrderItem"}, 8, 6, 4}),
    [](const testing::TestParamInfo<ColumnCase>& instance) {
      return instance.param.name;
    });

}  // namespace
}  // namespace cmd
