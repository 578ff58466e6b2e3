// The fixture's waits for keys fail the test when what they wait for cannot
// come, instead of going on as if it had.

#include "terminal_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace terminal_fixture;

TEST_F(Terminal, KeysBeforeAnEscapeMustChangeTheScreen) {
  WriteModels({"Alpha", "Beta"});
  Start();
  WaitForForm();
  tmux_->SendKeys({"Tab"});
  WaitFor(Rows({"", " Alpha", "", " Beta", "", " Confirm"}), {3});
  // The keys change nothing, so the whole limit is waited out.
  changeLimit_ = std::chrono::milliseconds(300);
  EXPECT_NONFATAL_FAILURE(SendKeys({"Left", "Escape"}),
                          "a change after the keys Left");
}

TEST_F(Terminal, AnEscapeMustMoveTheFocus) {
  WriteModels({"Alpha", "Beta"});
  Start();
  WaitForForm();
  EXPECT_NONFATAL_FAILURE(SendKeys({"Escape"}), "the focus on row 1 already");
}

}  // namespace
