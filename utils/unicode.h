#pragma once
// Case mapping and trimming of UTF-8 text, through utf8proc.
//
// Text is decoded one UTF-8 sequence at a time; a byte that does not start a
// valid sequence counts as U+FFFD on its own (and is written as U+FFFD by the
// case mappings, left in place by trimming).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace utils {

/// One character of UTF-8 text.
struct Utf8Char {
  int32_t codepoint;
  size_t length;  // its bytes, 1 to 4
};

/// The character whose UTF-8 sequence starts at `pos` (below text.size()),
/// or nothing when the byte there starts no valid sequence (a surrogate, an
/// overlong form or a cut sequence included).
std::optional<Utf8Char> DecodeUtf8At(std::string_view text, size_t pos);

/// Every character mapped to its simple lower case.
std::string ToLower(std::string_view text);

/// ToLower of `text` written into `buffer`, when it fits there and is ASCII
/// throughout ("İNT" gives "int": İ lowers to "i"); nothing otherwise, so a
/// look-up among short ASCII words needs no allocation.
std::optional<std::string_view> ToLowerAscii(std::string_view text,
                                             std::span<char> buffer);

/// The first character mapped to its simple upper case, the rest to lower
/// case: "orderItem" gives "Orderitem", "_x" gives "_x". A character without
/// a simple upper case stays as it is: "ßeta" gives "ßeta", not "ẞeta".
std::string Capitalize(std::string_view text);

/// `text` without leading and trailing white space: blank, tab, line feed,
/// vertical tab, form feed, carriage return, U+0085 and the Unicode space
/// separators (categories Zs, Zl, Zp).
std::string_view Trim(std::string_view text);

}  // namespace utils
