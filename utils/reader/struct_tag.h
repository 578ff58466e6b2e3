#pragma once
// The struct tag of a Go field line, the text between its backticks:
// `json:"id" ui:"hidden,label=ID"`, a row of key:"value" pairs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

inline constexpr std::string_view kTagKeyError =
    "bad syntax for struct tag key";
inline constexpr std::string_view kTagPairError =
    "bad syntax for struct tag pair";
inline constexpr std::string_view kTagValueError =
    "bad syntax for struct tag value";

struct TagPair {
  std::string key;
  std::vector<std::string> pieces;  // the decoded value cut at every ","
};

struct StructTag {
  std::vector<TagPair> pairs;  // in written order; a key may repeat
  std::string_view error;      // one of the three texts above, or empty
};

/// Reads `tag` left to right: blanks, then a key (bytes above 0x20 other
/// than ':', '"' and DEL), a colon and a double-quoted Go string literal, and
/// so on; pairs need no blank between them. Blanks only give no pairs. On a
/// syntax error, `error` is set and `pairs` is empty.
StructTag ParseStructTag(std::string_view tag);

/// Decodes `quoted`, a Go interpreted string literal with both its double
/// quotes. Escapes: \a \b \f \n \r \t \v \\ \", three octal digits (at most
/// \377) and \x with two hex digits for a byte, \u and \U with four and eight
/// hex digits for a code point (no surrogate). Other bytes stand for
/// themselves, except that an unescaped double quote or line feed is
/// invalid. Nothing when the literal breaks these rules.
std::optional<std::string> UnquoteGoString(std::string_view quoted);

}  // namespace utils
