/*
 * Checks the tag reader and the Go string decoder against tables of literals. Tags go through a
 * helper that drains the reader, decodes each value and hands back the pairs with the final error.
 * Valid tags must give their exact pairs and no error, while broken ones are judged by the error
 * alone. Whole literals go straight to the decoder, which must give the bytes or nothing.
 */
#include "utils/reader/struct_tag.h"

#include <gtest/gtest.h>

namespace utils {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The pairs of `tag` with their decoded values, and the error that ends it.
std::pair<Pairs, std::string_view> Read(std::string_view tag) {
  Pairs pairs;
  TagReader reader(tag);
  TagPair pair;
  std::string storage;
  // `storage` is reused for each escaped value, so the pair must copy the view into its own string
  // before the next round overwrites it.
  while (reader.Next(pair))
    pairs.emplace_back(pair.key, GoStringValue(pair.literal, storage));
  return {pairs, reader.Error()};
}

TEST(TagReader, ReadsPairs) {
  struct Case {
    std::string_view tag;
    Pairs pairs;
  };
  // An empty value still makes a pair, while an empty or blank tag makes none.
  const Case cases[] = {
      {R"(ui:"label=Name,hidden" json:"name")",
       {{"ui", "label=Name,hidden"}, {"json", "name"}}},
      {R"(json:"price"ui:"label=Price")",
       {{"json", "price"}, {"ui", "label=Price"}}},
      {R"(ui:"")", {{"ui", ""}}},
      {R"(ui:"a" ui:"b")", {{"ui", "a"}, {"ui", "b"}}},
      {R"(  ui:"a"  )", {{"ui", "a"}}},
      {R"(ui:"say \"hi\", \\ok")", {{"ui", "say \"hi\", \\ok"}}},
      {R"(ui:"a\x2cb")", {{"ui", "a,b"}}},
      {R"t(db:"type:varchar(20)")t", {{"db", "type:varchar(20)"}}},
      {"\xc3\xa9t\xc3\xa9:\"x\"", {{"\xc3\xa9t\xc3\xa9", "x"}}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    auto [pairs, error] = Read(c.tag);
    EXPECT_EQ(error, "") << c.tag;
    EXPECT_EQ(pairs, c.pairs) << c.tag;
  }
}

TEST(TagReader, NamesTheSyntaxError) {
  struct Case {
    std::string_view tag;
    std::string_view error;
  };
  // Key, pair and value are checked in that order. In `ui:"` the colon and quote are the two bytes
  // needed after the key, so the missing closing quote is a value error.
  const Case cases[] = {
      {"ui:\"a\"\tjson:\"b\"", kTagKeyError},  // a tab cannot begin a key
      {R"(:"x")", kTagKeyError},
      {R"("x")", kTagKeyError},
      {"ui:\"a\" \x7fx:\"b\"", kTagKeyError},
      {R"(ui :"x")", kTagPairError},
      {"ui", kTagPairError},
      {"ui:", kTagPairError},  // fewer than two bytes after the key
      {"u\x7fi:\"x\"", kTagPairError},
      {R"(ui="x")", kTagPairError},
      {"ui:x", kTagValueError},
      {R"(ui:"x)", kTagValueError},
      {R"(ui:"x\")", kTagValueError},  // the escaped quote does not close
      {R"(ui:"a\qb")", kTagValueError},
      {R"(ui:"ok" json:"a\'b")", kTagValueError},
      {R"(ui:")", kTagValueError},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.tag).second, c.error) << c.tag;
}

TEST(UnquoteGoString, DecodesGoEscapes) {
  struct Case {
    std::string_view quoted;
    // An empty string and nothing are different results: `""` decodes to the first.
    std::optional<std::string> decoded;
  };
  // Octal \101 is 65, an A, and \377 is 255, the most a byte holds; \400 would be 256. The literal
  // with a zero byte is given its length, 6, since a length found by scanning would stop at that
  // byte.
  const Case cases[] = {
      {R"("")", ""},
      {R"("plain text")", "plain text"},
      {R"("\a\b\f\n\r\t\v\\\"")", "\a\b\f\n\r\t\v\\\""},
      {R"("\101\060\377")", "A0\xff"},
      {R"("\000")", std::string(1, '\0')},
      {R"("\x41\xfF")", "A\xff"},
      {R"("\u00e9\u4e2d")", "\xc3\xa9\xe4\xb8\xad"},
      {R"("\U0001F600")", "\xf0\x9f\x98\x80"},
      {R"("\U0010FFFF")", "\xf4\x8f\xbf\xbf"},
      {std::string_view("\"\xff\xc3\0x\"", 6),  // other bytes kept as they are
       std::string("\xff\xc3\0x", 4)},
      {R"("\400")", std::nullopt},  // above \377
      {R"("\08")", std::nullopt},
      {R"("\0")", std::nullopt},
      {R"("\x4")", std::nullopt},
      {R"("\xg0")", std::nullopt},
      {R"("\u12")", std::nullopt},
      {R"("\ud800")", std::nullopt},  // a surrogate
      {R"("\U00110000")", std::nullopt},
      {R"("\UFFFFFFFF")", std::nullopt},
      {R"("\'")", std::nullopt},
      {R"("\q")", std::nullopt},
      {R"("\")", std::nullopt},
      {R"("a"b")", std::nullopt},
      {"\"a\nb\"", std::nullopt},
      {R"("open)", std::nullopt},
      {R"(")", std::nullopt},
      {"x", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnquoteGoString(c.quoted), c.decoded) << c.quoted;
}

}  // namespace
}  // namespace utils
