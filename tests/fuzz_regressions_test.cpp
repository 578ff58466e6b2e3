// Inputs that once made the models file path crash, hang or misbehave,
// kept as ordinary tests once fixed.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "entities/field.h"
#include "generation/scheme.h"

namespace {

// Every distinct "data" reference was checked against all the ones before
// it, so the scheme of a model with many references took quadratic time:
// 100,000 of them, from one large models file, took 40 s to render.
TEST(FuzzRegressions, ManyDistinctReferencesRenderInLinearTime) {
  constexpr int kReferences = 100000;
  entities::Field field{"Links", "[]Link", {}};
  for (int i = 0; i < kReferences; ++i)
    field.Medatada.push_back({"data", {"model" + std::to_string(i)}});
  auto start = std::chrono::steady_clock::now();
  std::string text = generation::SchemeText("Hub", {field});
  auto took = std::chrono::steady_clock::now() - start;
  // Linear rendering takes about two seconds under the sanitizers.
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_NE(text.find("import Model99999Service from "
                      "'../model99999/model99999.service.ts'\n"),
            std::string::npos);
}

}  // namespace
