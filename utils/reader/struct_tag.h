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

/// One key:"value" pair, as views of the tag's text.
struct TagPair {
  std::string_view key;
  std::string_view literal;  // the value's literal, quotes included; valid
};

/// Reads a tag left to right, a pair at a time, without copying it: blanks,
/// then a key (bytes above 0x20 other than ':', '"' and DEL), a colon and a
/// double-quoted Go string literal, and so on; pairs need no blank between
/// them. Blanks only give no pairs.
class TagReader {
 public:
  /// Reads `tag`, which must outlive the reader.
  explicit TagReader(std::string_view tag) : tag_(tag) {}

  /// The next pair into `pair`; false at the end of the tag or at a syntax
  /// error, which Error() then names. The pairs before an error count for
  /// nothing: the whole tag is broken.
  bool Next(TagPair& pair);
  /// One of the three texts above, or empty.
  std::string_view Error() const { return error_; }

 private:
  std::string_view tag_;
  size_t pos_ = 0;
  std::string_view error_;
};

/// The value of `literal`, a valid Go interpreted string literal: a view of
/// its text when it holds no escape, else its decoding, kept in `storage`.
std::string_view GoStringValue(std::string_view literal, std::string& storage);

/// Decodes `quoted`, a Go interpreted string literal with both its double
/// quotes. Escapes: \a \b \f \n \r \t \v \\ \", three octal digits (at most
/// \377) and \x with two hex digits for a byte, \u and \U with four and eight
/// hex digits for a code point (no surrogate). Other bytes stand for
/// themselves, except that an unescaped double quote or line feed is
/// invalid. Nothing when the literal breaks these rules.
std::optional<std::string> UnquoteGoString(std::string_view quoted);

}  // namespace utils
