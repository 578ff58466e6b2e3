#include "generation/names.h"

#include <gtest/gtest.h>

#include <string>

namespace generation {
namespace {

TEST(CanNameModel, GoIdentifiersWhoseFileNamesFitIn255Bytes) {
  const std::string kelvin = "\xe2\x84\xaa";  // lower-cases to one byte "k"
  const struct {
    std::string name;
    bool can;
  } cases[] = {
      {"User", true},
      {"_x", true},
      {"ßeta", true},
      {"Page[T any]", false},
      {"Point =", false},
      {"With Blank", false},
      {"...", false},
      {"../evil", false},
      {".", false},
      {"a/b", false},
      {std::string("x\0y", 3), false},
      {"Bad\xff", false},
      {"Tilde\xe2\xb8\xaf", false},  // VERTICAL TILDE, no JavaScript letter
      // The service file's name is the longer: 244 + 11 bytes fit.
      {std::string(244, 'a'), true},
      {std::string(245, 'a'), false},
      // 243 + 11 bytes for the service file, but 245 + 10 for the scheme.
      {kelvin + std::string(242, 'a'), true},
      {kelvin + std::string(243, 'a'), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CanNameModel(PlanModel(c.name, {})), c.can) << c.name;
}

}  // namespace
}  // namespace generation
