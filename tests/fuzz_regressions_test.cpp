// Inputs that once made the models file path crash, hang or misbehave,
// kept as ordinary tests once fixed.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "entities/field.h"
#include "generation/scheme.h"

namespace {

// Every distinct "data" reference was checked against all the ones before
// it, so the scheme of a model with many references took quadratic time:
// 100,000 of them, from one large models file, took 40 s to render. How
// fast it renders is for make bench to watch; here, that so many, each
// named twice in two cases, give one import each, in the order of the
// first reference.
TEST(FuzzRegressions, ManyDistinctReferencesImportEachServiceOnce) {
  constexpr int kReferenced = 100000;
  std::vector<entities::Metadata> entries;
  for (const char* prefix : {"model", "MODEL"})
    for (int i = 0; i < kReferenced; ++i)
      entries.push_back({"data", {prefix + std::to_string(i)}});
  entities::Field field{"Links", "[]Link", std::move(entries)};
  std::string text = generation::SchemeText("Hub", {field});

  std::vector<std::string> imports;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("import Model")) imports.push_back(line);
  ASSERT_EQ(imports.size(), static_cast<size_t>(kReferenced));
  EXPECT_EQ(imports.front(),
            "import Model0Service from '../model0/model0.service.ts'");
  EXPECT_EQ(imports.back(),
            "import Model99999Service from "
            "'../model99999/model99999.service.ts'");
}

}  // namespace
