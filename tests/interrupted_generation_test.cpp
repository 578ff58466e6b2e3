// A signal while the chosen models are written: the real vuegen in a tmux
// pane is stopped (SIGSTOP) as soon as its first model folder appears, gets
// the signal while stopped, and is let go on (SIGCONT). The model it was in
// must be finished first, the run must then end by the signal, and nothing
// but whole model folders may be new in the project.

#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "generation/gen.h"
#include "tests/terminal_fixture.h"
#include "tests/test_support.h"
#include "utils/get_struct_fields.h"
#include "utils/open_file.h"

namespace {

using namespace terminal_fixture;
using test_support::TreeListing;

const std::vector<std::string> kModels = {"Alpha", "Beta", "Gamma"};

// Enough fields that writing one model takes far longer than noticing its
// folder.
std::string BigModels() {
  std::string text = "package models\n\n";
  for (const std::string& name : kModels) {
    text += "type " + name + " struct {\n";
    for (int i = 0; i < 40000; ++i)
      text += "\tField" + std::to_string(i) + " string `ui:\"label=F" +
              std::to_string(i) + "\"`\n";
    text += "}\n\n";
  }
  return text;
}

// What each model's folder holds when nothing stops the run.
std::string ReferenceListing(const std::string& models) {
  test_support::TempDir reference;
  std::string src = reference / "frontend/src";
  test_support::MakeDirs(src);
  test_support::ProcessResult result = test_support::RunInChild(
      [&] {
        for (const std::string& name : kModels) {
          int errnum = 0;
          std::optional<utils::OpenFile> file =
              utils::OpenForReading(models, &errnum);
          std::vector<entities::Field> fields =
              utils::GetStructFields(*file, name);
          generation::Generate(name, fields);
        }
      },
      src);
  EXPECT_EQ(result.status, 0) << result.err;
  return TreeListing(src);
}

// The lines of a TreeListing for `folder` and what it holds.
std::string FolderLines(const std::string& listing, const std::string& folder) {
  std::string lines;
  for (const std::string& line : tmux::Rows(listing))
    if (line.rfind(folder + " ", 0) == 0 || line.rfind(folder + "/", 0) == 0)
      lines += line + "\n";
  return lines;
}

// The listing without the lines of the model folders.
std::string OutsideModels(const std::string& listing) {
  std::vector<std::string> folders;
  for (const std::string& name : kModels) {
    std::string folder = "frontend/src/";
    for (char c : name) folder += static_cast<char>(std::tolower(c));
    folders.push_back(folder);
  }
  return test_support::ListingWithout(listing, folders);
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalWhileWriting : public Terminal,
                           public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalWhileWriting, FinishesTheModelThenEndsByIt) {
  const int signal = GetParam().signal;
  test_support::WriteFile(project_ + "/models.go", BigModels());
  std::string reference = ReferenceListing(project_ + "/models.go");
  Start();
  WaitForForm();
  std::string before = TreeListing(project_);
  pid_t pid = VuegenPid();
  SendKeys({"Space", "Tab", "Space", "Tab", "Space", "Tab", "Enter"});

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(src_ + "/alpha") &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  ASSERT_TRUE(std::filesystem::exists(src_ + "/alpha"))
      << "alpha/ did not appear within 20 s of Confirm";
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  // The stop must have come inside the model, or the test shows nothing.
  ASSERT_NE(FolderLines(TreeListing(src_), "alpha"),
            FolderLines(reference, "alpha"))
      << "alpha was written before the stop";
  ASSERT_EQ(kill(pid, signal), 0);
  ASSERT_EQ(kill(pid, SIGCONT), 0);

  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + signal);
  EXPECT_EQ(exit.err, "");
  std::string after = TreeListing(src_);
  EXPECT_EQ(FolderLines(after, "alpha"), FolderLines(reference, "alpha"));
  EXPECT_EQ(FolderLines(after, "beta"), "");
  EXPECT_EQ(FolderLines(after, "gamma"), "");
  EXPECT_EQ(OutsideModels(TreeListing(project_)), OutsideModels(before));
  ExpectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, SignalWhileWriting,
    testing::Values(SignalCase{"Interrupt", SIGINT},
                    SignalCase{"Term", SIGTERM}, SignalCase{"Hangup", SIGHUP}),
    [](const testing::TestParamInfo<SignalCase>& instance) {
      return instance.param.name;
    });

}  // namespace
