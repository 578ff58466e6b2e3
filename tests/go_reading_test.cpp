// The models file read as Go's parser reads it, through the real vuegen in a
// tmux pane: valid Go that a reading of single lines gets wrong (names over
// two lines, func types and type arguments over several, a tag after a
// nested struct, embedded defined types, aliases and generic instances,
// interpreted-string tags, layouts gofmt would rewrite), a read failure at
// an embedded struct's place, one huge field line, and what the scans read.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pane_script.h"
#include "preload_env.h"
#include "test_support.h"
#include "tmux.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using tmux::ShellQuote;

struct Models {
  std::string models;
  std::string shown;  // a text the form shows once drawn
  int tick = 0;       // the listed model ticked and confirmed
  // Words before "$VUEGEN" ../../models.go ("$RUN" is the records' folder).
  std::string env = "";
  std::string prelude = "";  // shell lines before vuegen
  // What happens to ../../models.go while the form is shown.
  std::function<void(const std::string& models)> meanwhile = nullptr;
  // ../../models.go settles before the run (WaitUntilSettled), so that the
  // model's scan may start at the listing's place.
  bool settled = false;
};

struct Outcome {
  std::string screen;  // the form once drawn
  std::string status, err, reads;
  std::map<std::string, std::string> files;  // "folder/file" -> content
};

Outcome RunTicking(const Models& run) {
  test_support::TempDir dir;
  const std::string project = dir / "project";
  const std::string src = project + "/frontend/src";
  const std::string records = dir / "run";
  test_support::MakeDirs(src);
  test_support::MakeDirs(records);
  const std::string models = project + "/models.go";
  test_support::WriteFile(models, run.models);
  if (run.settled) test_support::WaitUntilSettled(models);
  pane_script::PaneScript script;
  script.src = src;
  script.records = records;
  script.prelude = "VUEGEN=" + ShellQuote(test_support::VuegenBinary()) +
                   "\nRUN=" + ShellQuote(records) + "\n" + run.prelude;
  script.command = run.env + " \"$VUEGEN\" ../../models.go";
  script.commandIsShellText = true;
  tmux::Session session(records, pane_script::WritePaneScript(script));
  Outcome outcome;
  outcome.screen = session.WaitForScreen([&](const std::string& screen) {
    return screen.find(run.shown) != std::string::npos;
  });
  if (run.meanwhile) run.meanwhile(models);
  std::vector<std::string> keys(run.tick, "Tab");
  keys.push_back("Space");
  keys.insert(keys.end(), run.tick + 1, "BTab");  // back up to Confirm
  keys.push_back("Enter");
  session.SendKeys(keys);
  if (!tmux::WaitForFile(records + "/status", std::chrono::seconds(60))) {
    ADD_FAILURE() << "no end of the run: " << session.Screen();
    return outcome;
  }
  outcome.status = ReadFile(records + "/status");
  outcome.err = ReadFile(records + "/stderr");
  if (fs::exists(records + "/reads"))
    outcome.reads = ReadFile(records + "/reads");
  for (const auto& folder : fs::directory_iterator(src))
    for (const auto& file : fs::directory_iterator(folder))
      outcome.files[folder.path().filename().string() + "/" +
                    file.path().filename().string()] =
          ReadFile(file.path().string());
  return outcome;
}

// The scheme's descriptors, one line each: "Name|hidden|readonly|label=X|
// many|string" (the primitive's name, or nested).
std::vector<std::string> Descriptors(const std::string& scheme) {
  std::vector<std::string> fields;
  size_t from = scheme.find("reactive({\n");
  if (from == std::string::npos) return {"no scheme object"};
  std::istringstream lines(scheme.substr(from + 11));
  std::string line;
  while (std::getline(lines, line) && line != "})") {
    if (line.ends_with(":{") && line.find(' ') == std::string::npos) {
      fields.push_back(line.substr(0, line.size() - 2));
    } else if (fields.empty()) {
      continue;
    } else if (line == "  hidden: true,") {
      fields.back() += "|hidden";
    } else if (line == "  readonly: true,") {
      fields.back() += "|readonly";
    } else if (line == "  many: true,") {
      fields.back() += "|many";
    } else if (line.starts_with("  russian: \"")) {
      fields.back() += "|label=" + line.substr(12, line.size() - 14);
    } else if (line.starts_with("    primitive: \"")) {
      fields.back() += "|" + line.substr(16, line.size() - 18);
    } else if (line == "    nested: {") {
      fields.back() += "|nested";
    }
  }
  return fields;
}

struct Case {
  const char* name;
  Models run;
  std::string scheme;  // "folder/FileScheme.vue"
  std::vector<std::string> fields;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GoReading : public testing::TestWithParam<Case> {};

TEST_P(GoReading, GivesTheFieldsGoDeclares) {
  const Case& c = GetParam();
  Outcome outcome = RunTicking(c.run);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  EXPECT_EQ(outcome.err, "");
  ASSERT_TRUE(outcome.files.contains(c.scheme)) << c.scheme;
  EXPECT_EQ(Descriptors(outcome.files[c.scheme]), c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Binary, GoReading,
    testing::Values(
        Case{"NamesOverTwoLines",
             {"type User struct {\n"
              "\tFirst,\n"
              "\tLast string `ui:\"label=Name\"`\n"
              "}\n",
              "User"},
             "user/UserScheme.vue",
             {"First|label=Name|string", "Last|label=Name|string"}},
        Case{"ALowerCaseNameBeginningWithStruct",
             {"type User struct {\n"
              "\tstructure\n"
              "\tName string\n"
              "}\n"
              "type structure struct {\n"
              "\tID uint `ui:\"hidden\"`\n"
              "}\n",
              "structure"},
             "user/UserScheme.vue",
             {"ID|hidden|number", "Name|string"}},
        Case{"AMultiLineFuncTypeInAGroup",
             {"type (\n"
              "\tHandler func(\n"
              "\t\tctx context.Context,\n"
              "\t) error\n"
              "\tUser struct {\n"
              "\t\tName string `ui:\"label=Name\"`\n"
              "\t}\n"
              ")\n",
              "User"},
             "user/UserScheme.vue",
             {"Name|label=Name|string"}},
        Case{"ABracketOrParenthesisLineAlone",
             {"type User struct {\n"
              "\tItems Page[\n"
              "\t\tint,\n"
              "\t]\n"
              "\tHandle func(\n"
              "\t\tint,\n"
              "\t)\n"
              "\tName string `ui:\"label=Name\"`\n"
              "}\n",
              "User"},
             "user/UserScheme.vue",
             {"Items|nested", "Handle|nested", "Name|label=Name|string"}},
        Case{"FuncParametersAreNoFields",
             {"type User struct {\n"
              "\tValidate func(\n"
              "\t\tPassword string,\n"
              "\t) error\n"
              "\tPassword string `ui:\"label=Password,hidden\"`\n"
              "}\n",
              "User"},
             "user/UserScheme.vue",
             {"Validate|nested", "Password|label=Password|hidden|string"}},
        Case{"TheTagAfterANestedStruct",
             {"type User struct {\n"
              "\tAddress struct {\n"
              "\t\tStreet string\n"
              "\t} `ui:\"label=Address,hidden\"`\n"
              "\tName string\n"
              "}\n",
              "User"},
             "user/UserScheme.vue",
             {"Address|label=Address|hidden|nested", "Name|string"}},
        Case{"EmbeddedDefinedTypesAliasesAndInstances",
             {"type User struct {\n"
              "\tOther\n"
              "\t*Alias\n"
              "\tPage[int] `ui:\"readonly\"`\n"
              "\tName string\n"
              "}\n"
              "type Base struct {\n"
              "\tID uint `ui:\"hidden\"`\n"
              "}\n"
              "type Other Base\n"
              "type Alias = Extra\n"
              "type Extra struct {\n"
              "\tNote string\n"
              "}\n"
              "type Page[T any] struct {\n"
              "\tItems []T `ui:\"label=Items\"`\n"
              "\tCount T\n"
              "}\n",
              "Extra"},
             "user/UserScheme.vue",
             {"ID|hidden|number", "Note|string",
              "Items|label=Items|readonly|many|nested", "Count|readonly|number",
              "Name|string"}},
        Case{"TagsWrittenAsInterpretedStrings",
             {"type User struct {\n"
              "\tName string \"ui:\\\"label=Full name\\\"\"\n"
              "\tCode string \"ui:\\\"label=a`b\\\"\"\n"
              "}\n",
              "User"},
             "user/UserScheme.vue",
             {"Name|label=Full name|string", "Code|label=a`b|string"}},
        Case{"ATabAfterTypeAndTwoFieldsOnALine",
             {"type\tUser struct {\n"
              "\tX int; Y string\n"
              "}\n",
              "User"},
             "user/UserScheme.vue",
             {"X|number", "Y|string"}},
        Case{"AnOpeningBraceOnTheNextLine",
             {"type Item struct\n"
              "{\n"
              "\tPrice float64 `ui:\"label=Price\"`\n"
              "}\n",
              "Item"},
             "item/ItemScheme.vue",
             {"Price|label=Price|number"}},
        Case{"TypeAndAParenthesisAndTwoDeclarationsOnALine",
             {"type(\n"
              "\tRole struct{ Title string }\n"
              ")\n"
              "type A struct{}; type User struct{ Name string }\n",
              "User", 2},
             "user/UserScheme.vue",
             {"Name|string"}}));

// The form lists what Go declares, every struct of those layouts, in file
// order.
TEST(GoReading, ListsEveryStructOfTheLayoutsGofmtWouldRewrite) {
  Models run{
      "type(\n"
      "\tRole struct{ Title string }\n"
      ")\n"
      "type\tUser struct {\n\tX int; Y string\n}\n"
      "type Item struct\n{\n}\n"
      "type A struct{}; type B struct{}\n"
      "type structure struct{}\n",
      "structure"};
  Outcome outcome = RunTicking(run);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  std::vector<std::string> rows;
  for (const std::string& row : tmux::Rows(outcome.screen)) {
    size_t name = row.find_first_not_of(' ');
    if (name == std::string::npos) continue;
    rows.push_back(row.substr(name, row.find(' ', name) - name));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Role", "User", "Item", "A", "B",
                                            "structure", "Confirm"}));
  EXPECT_TRUE(outcome.files.contains("role/RoleScheme.vue"));
}

// A disk error while an embedded struct is read again at its place is a read
// failure, not a struct that is not there.
TEST(GoReading, AReadErrorAtAnEmbeddedStructsPlaceEndsTheRun) {
  std::string models = "type Base struct {\n\tID uint `ui:\"hidden\"`\n}\n";
  const size_t base = models.find("ID");
  for (int i = 0; i < 3000; ++i) models += "// " + std::string(60, 'p') + "\n";
  models += "type User struct {\n\tBase\n\tName string\n}\n";
  Models run{models, "User", 1,
             preload_env::Preload(VUEGEN_PRELOAD_FAIL_PREAD) +
                 " VUEGEN_FAIL_PREAD_OF=../../models.go VUEGEN_FAIL_PREAD_AT=" +
                 std::to_string(base)};
  Outcome outcome = RunTicking(run);
  EXPECT_EQ(outcome.status, "1\n");
  EXPECT_EQ(outcome.err,
            "Failed to read file with scanner: read ../../models.go: "
            "input/output error\n");
  EXPECT_FALSE(outcome.files.contains("user/UserScheme.vue"));
}

// One field line of 6,000 names and 20,000 tag entries: every name's field
// shares the line's entries, so the run needs memory in proportion to the
// line, not to names times entries (about 5 GB).
TEST(GoReading, OneHugeFieldLineNeedsMemoryInProportionToIt) {
#ifdef VUEGEN_SANITIZED
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: "
                  "RLIMIT_AS cannot cap it";
#endif
  std::string line = "\t";
  for (int i = 0; i < 6000; ++i) {
    if (i > 0) line += ",";
    line +=
        {'F', char('a' + i / 676), char('a' + i / 26 % 26), char('a' + i % 26)};
  }
  line += " string `ui:\"" + std::string(19999, ',') + "\"`\n";
  ASSERT_LT(line.size(), 65535u);
  Models run{"type User struct {\n" + line + "}\n", "User"};
  run.prelude = "ulimit -v 1000000\n";  // 1 GB of address space
  Outcome outcome = RunTicking(run);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  std::vector<std::string> fields =
      Descriptors(outcome.files["user/UserScheme.vue"]);
  ASSERT_EQ(fields.size(), 6000u);
  EXPECT_EQ(fields.back(), "Fiwt|string");
}

// Of two embedded structs whose tags are both broken, the one met first in
// the model's field order is reported, wherever each is declared.
TEST(GoReading, TheFirstBrokenTagInFieldOrderIsReported) {
  Models run{
      "type A struct {\n\tX string `ui:bad`\n}\n"
      "type B struct {\n\tY string `ui:\"a\" x`\n}\n"
      "type M struct {\n\tB\n\tA\n}\n",
      "M", 2};
  Outcome outcome = RunTicking(run);
  EXPECT_EQ(outcome.status, "1\n");
  EXPECT_EQ(outcome.err,
            "failed to parse struct tag: bad syntax for struct tag pair\n");
}

std::string CountingReads() {
  return preload_env::Preload(VUEGEN_PRELOAD_COUNT_READS) +
         " VUEGEN_COUNT_READS_OF=../../models.go"
         " VUEGEN_COUNT_READS_TO=\"$RUN/reads\"";
}

uint64_t BytesRead(const std::string& reads) {
  uint64_t bytes = 0;
  std::istringstream(reads) >> bytes;
  return bytes;
}

// A file changed while the form is shown is read from its start, only as
// far as the model's declaration, then at its place through a window of
// 64 KiB: a line over the bound appended after it is never read, and the
// scan reads nothing like the whole file again.
TEST(GoReading, AScanFromTheStartReadsNoFurtherThanItNeeds) {
  std::string models =
      "type User struct {\n\tName string `ui:\"label=Name\"`\n}\n";
  for (int i = 0; i < 20000; ++i)
    models += "type S" + std::to_string(i) + " struct {\n\tX int\n}\n";
  const size_t size = models.size();
  Models run{models, "User", 0, CountingReads()};
  run.meanwhile = [](const std::string& path) {
    std::ofstream(path, std::ios::app) << std::string(70000, 'x') << "\n";
  };
  Outcome outcome = RunTicking(run);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  EXPECT_EQ(Descriptors(outcome.files["user/UserScheme.vue"]),
            std::vector<std::string>{"Name|label=Name|string"});
  EXPECT_LE(BytesRead(outcome.reads), size + 2 * 65536)
      << "the listing read " << size << " bytes";
}

// Of a struct declared twice, the first declaration gives the fields, the
// model's and an embedded one's alike.
TEST(GoReading, TheFirstOfTwoDeclarationsGivesTheFields) {
  Models run{
      "type User struct {\n\tBase\n\tA string\n}\n"
      "type Base struct {\n\tFirst int\n}\n"
      "type User struct {\n\tB int\n}\n"
      "type Base struct {\n\tSecond int\n}\n",
      "Base"};
  Outcome outcome = RunTicking(run);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  EXPECT_EQ(Descriptors(outcome.files["user/UserScheme.vue"]),
            (std::vector<std::string>{"First|number", "A|string"}));
}

// A model in a type group is read once after the listing, at its place.
TEST(GoReading, AModelInAGroupIsReadOnceAtItsPlace) {
  std::string models = "type (\n\tUser struct {\n";
  for (int i = 0; i < 10000; ++i)
    models += "\t\tField" + std::to_string(i) + " string `ui:\"label=F\"`\n";
  models += "\t}\n)\n";
  const size_t size = models.size();
  Models run{models, "User", 0, CountingReads()};
  run.settled = true;
  Outcome outcome = RunTicking(run);
  ASSERT_EQ(outcome.status, "0\n") << outcome.err;
  EXPECT_EQ(Descriptors(outcome.files["user/UserScheme.vue"]).size(), 10000u);
  EXPECT_LE(BytesRead(outcome.reads), 2 * size + 65536)
      << "the file is " << size << " bytes";
}

}  // namespace
