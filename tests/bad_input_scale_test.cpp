// A models file of a thousand structs made of the malformed lines that bad
// input is made of: broken tags, unbalanced braces, NUL bytes, invalid
// UTF-8, mixed line ends, names with blanks and path characters. The listing
// must give every name, and every model must either generate its folder or
// end its run with its own message, within a bounded time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "generation/gen.h"
#include "test_support.h"
#include "utils/failure.h"
#include "utils/open_file.h"
#include "utils/reader/get_struct_fields.h"
#include "utils/reader/get_structs_list.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int kStructs = 1000;
constexpr unsigned kSecondsAllowed = 120;

// One model's name as written, and what the run makes of it.
struct Name {
  std::string written;  // between "type " and " struct"
  std::string listed;   // as the listing gives it
  std::string folder;   // the lower-cased name
  std::string scheme;   // the scheme file's name
  std::string failure;  // the run's message when the name itself stops it
};

// `n` keeps every name unique.
Name NameFor(int kind, const std::string& n) {
  auto plain = [](std::string written, std::string folder, std::string cap) {
    return Name{written, written, folder, cap + "Scheme.vue", ""};
  };
  // A name that cannot become code, and the message that shows it.
  auto invalid = [](std::string written, std::string shown) {
    return Name{written, written, "", "", "Invalid model name: " + shown};
  };
  switch (kind) {
    case 0:
      return plain("Model" + n, "model" + n, "Model" + n);
    case 1:
      return plain("OrderItem" + n, "orderitem" + n, "Orderitem" + n);
    case 2:
      return invalid("Two Words" + n, "Two Words" + n);
    case 3:
      return invalid("Bad\xff" + n, "Bad\\xff" + n);
    case 4:
      return plain("\xc3\x89tat" + n, "\xc3\xa9tat" + n, "\xc3\x89tat" + n);
    case 5:
      return plain("_under" + n, "_under" + n, "_under" + n);
    case 6:
      return invalid("Q\"'\\uote" + n, "Q\"'\\uote" + n);
    case 7:
      return invalid("Pair[K any, V" + n + " any]",
                     "Pair[K any, V" + n + " any]");
    case 8: {
      // No-break and em spaces around the name are trimmed.
      Name name = plain("Spaced" + n, "spaced" + n, "Spaced" + n);
      name.written = "\xc2\xa0" + name.written + "\xe2\x80\x83";
      return name;
    }
    case 9:
      return invalid("Tab\tIn" + n, "Tab\\x09In" + n);
    case 10:
      return invalid("a/b" + n, "a/b" + n);
    case 11:
      return invalid("../up" + n, "../up" + n);
    case 12:
      return invalid("Nul\0"s + n, "Nul\\x00" + n);
    default:
      return invalid("Cr\rIn" + n, "Cr\\x0dIn" + n);
  }
}
constexpr int kNameKinds = 14;

// A struct block's lines after its start line, and the message its scan
// ends the run with, if any.
struct Body {
  std::vector<std::string> lines;
  std::string failure;
  bool flat = false;  // the start line closes the struct itself
};

const std::string kTagValue =
    "failed to parse struct tag: bad syntax for struct tag value\n";

Body BodyFor(int kind) {
  switch (kind) {
    case 0:
      return {
          {"\tID    uint   `json:\"id\" ui:\"hidden,readonly\"`", "",
           "\t// type Legacy struct: a comment, neither listed nor a field",
           "\tgorm.Model", "\tName\tstring // a tab inside the name's word",
           "\tKind string `gorm:\"type:varchar(20)\" ui:\"label=Kind\"`",
           // A tag not closed on its line runs on as a raw string.
           "\tNote string `ui:\"label=Note\"", "\tIn the tag {", "\t`",
           "\tX string `ui:\"a\" ui:\"b\"` `ui:\"c\"`", "\tBlank string ` `",
           "\tOdd string `ui:\"label=,x=[,=x,field=[],,data=\"`",
           "\tMeta struct {", "\t\tViews int `ui:\"label=Views\"`",
           "\t} `ui:\"label=Meta\"`",
           "\tRoles []Role `ui:\"label=Roles, data=role, field=[title; id]\"`",
           "}"},
          ""};
    case 1:
      return {{"\t\xff\xfe \xc0\x80 `ui:\"label=\xff\xfe,field=[\xc3;x]\"`",
               "\tN\0ul str\0ing `ui:\"label=\0\"`"s,
               "\tE string `ui:\"label=\\u00e9\\x41\\101\\U0001F600\"`",
               "\tRaw string `ui:\"label=a\rb\"`", "}"},
              ""};
    case 2:
      return {{"\tTitle string `ui:label=Title`", "}"}, kTagValue};
    case 3:
      return {{"\tA string `ui:\"a\"\tjson:\"b\"`", "}"},
              "failed to parse struct tag: bad syntax for struct tag key\n"};
    case 4:
      return {{"\tA string `ui :\"x\"`", "}"},
              "failed to parse struct tag: bad syntax for struct tag pair\n"};
    case 5:
      return {{"\tA string `ui:\"a\\qb\"`", "}"}, kTagValue};
    case 6:
      // Backticks in a comment are the comment's; names share one type.
      return {
          {"\tName string // see `x`", "\tA, B string `ui:\"label=AB\"`", "}"},
          ""};
    case 7:
      // Braces in comments, tags and strings do not count.
      return {{"\tID uint // {", "\tW map[string]struct{} `json:\"{\"`",
               "\tX int `ui:\"label=}}\"`", "\tY rune // '}'", "}"},
              ""};
    case 8:
      return {{"\t}}}", "\tAfter string `ui:label=never read`", "}"}, ""};
    case 9:
      return {{}, "", true};
    default:
      return {{"}"}, ""};
  }
}
constexpr int kBodyKinds = 11;

struct Model {
  Name name;
  Body body;
  std::string failure;  // the message that ends its run, "{src}" standing
                        // for frontend/src; empty when it generates
};

// CRLF on about a third of the lines, a doubled CR now and then.
std::string LineEnd(int line) {
  if (line % 17 == 0) return "\r\r\n";
  return line % 3 == 0 ? "\r\n" : "\n";
}

std::vector<Model> Models() {
  std::vector<Model> models;
  for (int i = 0; i < kStructs; ++i) {
    Model model{NameFor(i % kNameKinds, std::to_string(i)),
                BodyFor((i / kNameKinds + i) % kBodyKinds), ""};
    // The scan comes first, so a broken tag wins over a bad name; but a
    // quote in the name opens a string that hides the start line's brace,
    // so the block holds no line to read.
    bool bodyRead =
        model.name.written.find_first_of("\"'") == std::string::npos;
    model.failure = bodyRead && !model.body.failure.empty() ? model.body.failure
                    : !model.name.failure.empty() ? model.name.failure + "\n"
                                                  : "";
    models.push_back(model);
  }
  auto special = [&](int fromEnd, Name name, std::string failure) {
    models[kStructs - fromEnd] = {name, BodyFor(0), failure};
  };
  // A name that differs from the first model's by case only meets its
  // folder.
  Name upper = NameFor(0, "0");
  upper.written = upper.listed = "MODEL0";
  special(3, upper,
          "Failed to mkdir for model: mkdir {src}/model0: file exists\n");
  // A name whose folder would pass the file system's bound, and one whose
  // folder fits while the service file's name does not: neither can name
  // its files.
  for (auto [fromEnd, nines] : {std::pair{2, 300}, std::pair{1, 250}}) {
    Name tooLong = NameFor(0, std::string(nines, '9'));
    special(fromEnd, tooLong, "Invalid model name: " + tooLong.written + "\n");
  }
  // One field line just inside the line bound.
  models[kStructs - 5] = {NameFor(0, "long"), BodyFor(0), ""};
  models[kStructs - 5].body.lines.insert(
      models[kStructs - 5].body.lines.begin(),
      "\tLong string `ui:\"label=" + std::string(65000, 'L') + "\"`");
  return models;
}

std::string ModelsFileText(const std::vector<Model>& models) {
  std::string text = "package models" + LineEnd(1) + LineEnd(2);
  int line = 3;
  for (const Model& model : models) {
    text += "type " + model.name.written +
            (model.body.flat ? " struct{}" : " struct {") + LineEnd(line++);
    for (const std::string& body : model.body.lines)
      text += body + LineEnd(line++);
    text += LineEnd(line++);
  }
  return text;
}

// In the child: every listed model in order, each as its own run would
// handle it after the form; a failure ends that run only. Writes each
// run's exit status, the size of its report and the report.
void GenerateEachRecording(const std::string& modelsPath,
                           const std::string& resultsPath) {
  std::ofstream results(resultsPath, std::ios::binary);
  utils::ModelsFile models = utils::GetStructList(modelsPath);
  for (std::string_view listed : models.listing.names) {
    const std::string name(listed);
    int status = 0;
    std::string report;
    try {
      std::vector<entities::Field> fields =
          utils::GetStructFields(models, name);
      generation::Generate(name, fields);
    } catch (const utils::Failure& failure) {
      status = failure.status;
      report = failure.report;
    }
    results << status << ' ' << report.size() << '\n' << report;
  }
}

struct Outcome {
  int status = -1;
  std::string report;
};

std::vector<Outcome> ReadOutcomes(const std::string& resultsPath) {
  std::ifstream results(resultsPath, std::ios::binary);
  std::vector<Outcome> outcomes;
  Outcome outcome;
  size_t size = 0;
  while (results >> outcome.status >> size && results.get() == '\n') {
    outcome.report.resize(size);
    results.read(outcome.report.data(), static_cast<std::streamsize>(size));
    outcomes.push_back(outcome);
  }
  return outcomes;
}

std::string Replace(std::string text, const std::string& from,
                    const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(BadInputScale, EveryModelGeneratesOrStopsWithItsMessage) {
  test_support::TempDir dir;
  const std::string src = dir / "project/frontend/src";
  const std::string modelsPath = dir / "project/backend/models.go";
  test_support::MakeDirs(src);
  std::vector<Model> models = Models();
  test_support::WriteFile(modelsPath, ModelsFileText(models));
  const std::string resultsPath = dir / "results";

  std::vector<std::string> expectedNames;
  for (const Model& model : models) expectedNames.push_back(model.name.listed);
  EXPECT_EQ(
      test_support::Strings(utils::GetStructList(modelsPath).listing.names),
      expectedNames);

  test_support::ProcessResult result = test_support::RunInChild(
      [&] {
        alarm(kSecondsAllowed);  // a hang ends the child by SIGALRM
        GenerateEachRecording(modelsPath, resultsPath);
      },
      src);
  ASSERT_EQ(result.signal, 0) << "the run crashed or hung: " << result.err;
  ASSERT_EQ(result.status, 0) << result.err;

  std::vector<Outcome> outcomes = ReadOutcomes(resultsPath);
  ASSERT_EQ(outcomes.size(), models.size());
  std::set<std::string> expectedFolders;
  for (size_t i = 0; i < models.size(); ++i) {
    const Name& name = models[i].name;
    SCOPED_TRACE(testing::PrintToString(name.listed));
    std::string failure = Replace(models[i].failure, "{src}", src);
    if (failure.empty()) {
      EXPECT_EQ(outcomes[i].status, 0) << outcomes[i].report;
      std::vector<std::string> files = {name.scheme,
                                        name.folder + ".service.ts"};
      std::sort(files.begin(), files.end());
      EXPECT_EQ(FilesIn(src + "/" + name.folder), files);
      expectedFolders.insert(name.folder);
    } else if (failure.starts_with("panic: ")) {
      // An abort goes on with its call trace.
      EXPECT_EQ(outcomes[i].status, 2);
      EXPECT_TRUE(outcomes[i].report.starts_with(failure))
          << outcomes[i].report;
      // Its folder was made before the service file failed; it stays empty.
      EXPECT_EQ(FilesIn(src + "/" + name.folder), std::vector<std::string>{});
      expectedFolders.insert(name.folder);
    } else {
      EXPECT_EQ(outcomes[i].status, 1);
      EXPECT_EQ(outcomes[i].report, failure);
    }
  }

  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(src))
    folders.insert(entry.path().filename().string());
  EXPECT_EQ(folders, expectedFolders);
}

}  // namespace
