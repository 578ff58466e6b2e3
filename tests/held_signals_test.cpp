// An ending signal sent from outside while a model is written, at a fixed
// moment: a wrapper of mkdirat (tests/preload/after_mkdirat.cpp) stops the
// real vuegen right after it has made the first model folder, the test
// sends the signal and lets it go on (SIGCONT). The model must be finished
// first, the run must then end by the signal before the next model, and
// nothing else may be new in the project.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generation/scheme.h"
#include "generation/service.h"
#include "preload_env.h"
#include "terminal_fixture.h"
#include "test_support.h"
#include "utils/open_file.h"
#include "utils/platform.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"

namespace {

namespace fs = std::filesystem;
using namespace terminal_fixture;
using test_support::ListingWithout;
using test_support::TreeListing;
using test_support::WaitUntilStopped;

std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

std::vector<entities::Field> FieldsOf(const std::string& models,
                                      const std::string& name) {
  utils::ModelsFile listed = utils::GetStructList(models);
  return utils::GetStructFields(listed, name);
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalAfterTheModelFolderIsMade
    : public Terminal,
      public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalAfterTheModelFolderIsMade, FinishesTheModelThenEndsByIt) {
  const int signal = GetParam().signal;
  WriteModels({"Alpha", "Beta"});
  std::string before = TreeListing(project_);
  RunOptions options;
  options.env = preload_env::Preload(VUEGEN_PRELOAD_AFTER_MKDIRAT) +
                " VUEGEN_AFTER_MKDIRAT=stop";
  Start(options);
  WaitForForm();
  pid_t pid = VuegenPid();
  SendKeys({"Space", "Tab", "Space", "Tab", "Enter"});
  ASSERT_TRUE(WaitUntilStopped(pid));
  // The moment: Alpha's folder made, nothing written into it yet.
  ASSERT_TRUE(fs::is_empty(src_ + "/alpha"));
  ASSERT_EQ(kill(pid, signal), 0);
  ASSERT_EQ(kill(pid, SIGCONT), 0);

  Exit exit = WaitForExit();
  EXPECT_EQ(exit.status, 128 + signal);
  EXPECT_EQ(exit.err, "");
  std::map<std::string, std::string> whole = {
      {"alpha.service.ts", generation::ServiceText("Alpha")},
      {"AlphaScheme.vue",
       generation::SchemeText("Alpha",
                              FieldsOf(project_ + "/models.go", "Alpha"))}};
  EXPECT_EQ(FilesIn(src_ + "/alpha"), whole);
  EXPECT_EQ(ListingWithout(TreeListing(project_), {"frontend/src/alpha"}),
            before);
  ExpectTerminalRestored();
}

// The signals a user or a supervisor sends. The sanitizers catch SIGSEGV,
// SIGBUS and SIGFPE themselves, so those are left out here. The POSIX
// fallbacks hold no real-time signal.
std::vector<SignalCase> HeldSignalCases() {
  std::vector<SignalCase> cases = {
      {"Interrupt", SIGINT}, {"Term", SIGTERM},  {"Hangup", SIGHUP},
      {"Quit", SIGQUIT},     {"User1", SIGUSR1}, {"BrokenPipe", SIGPIPE},
      {"Alarm", SIGALRM}};
#if VUEGEN_LINUX_CALLS
  cases.push_back({"FirstRealTime", SIGRTMIN});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, SignalAfterTheModelFolderIsMade,
    testing::ValuesIn(HeldSignalCases()),
    [](const testing::TestParamInfo<SignalCase>& instance) {
      return instance.param.name;
    });

}  // namespace
