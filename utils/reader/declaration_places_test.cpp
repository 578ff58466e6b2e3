#include "utils/reader/declaration_places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace utils {
namespace {

TEST(FirstPlaces, KeepsTheFirstPlaceOfEachName) {
  FirstPlaces places;
  EXPECT_TRUE(places.Add("User", 40));
  EXPECT_FALSE(places.Add("User", 10));  // a later declaration of the name
  EXPECT_TRUE(places.Add("Base", 90));
  EXPECT_FALSE(places.Add("Base", 20, true));  // the lower place, when asked
  EXPECT_EQ(places.Find("User"), 40u);
  EXPECT_EQ(places.Find("Base"), 20u);
  EXPECT_EQ(places.Find("Use"), std::nullopt);
  EXPECT_EQ(places.Find(""), std::nullopt);
  EXPECT_EQ(places.Size(), 2u);
}

// Thousands of names of one length, which differ in a byte or two, as the
// structs of a generated chain do: every one is found at its own place as
// the table grows.
TEST(FirstPlaces, FindsEveryNameAsTheTableGrows) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i)
    names.push_back("S" + std::to_string(10000 + i));
  FirstPlaces places;
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_TRUE(places.Add(names[i], i * 7));
  for (size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(places.Find(names[i]), i * 7) << names[i];
  EXPECT_EQ(places.Find("S9999"), std::nullopt);
  EXPECT_EQ(places.Find("S15000"), std::nullopt);
}

TEST(PlaceNumbers, KeepsTheFirstNumberOfEachPlace) {
  PlaceNumbers numbers;
  EXPECT_EQ(numbers.Find(0), std::nullopt);
  // Places a 64 KiB window apart, and the offsets of large files.
  std::vector<uint64_t> places;
  for (uint64_t i = 0; i < 3000; ++i) places.push_back(i << 16);
  places.push_back(uint64_t{1} << 40);
  for (size_t i = 0; i < places.size(); ++i)
    numbers.Add(places[i], static_cast<uint32_t>(i));
  numbers.Add(places[5], 99);
  for (size_t i = 0; i < places.size(); ++i)
    ASSERT_EQ(numbers.Find(places[i]), i) << places[i];
  EXPECT_EQ(numbers.Find(1), std::nullopt);
}

}  // namespace
}  // namespace utils
