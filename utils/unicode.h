#pragma once
// Case mapping and trimming of UTF-8 text, through utf8proc.
//
// Text is decoded one UTF-8 sequence at a time; a byte that does not start a
// valid sequence counts as U+FFFD on its own (and is written as U+FFFD by the
// case mappings, left in place by trimming).

#include <string>
#include <string_view>

namespace utils {

/// Every character mapped to its simple lower case.
std::string ToLower(std::string_view text);

/// The first character mapped to its simple upper case, the rest to lower
/// case: "orderItem" gives "Orderitem", "_x" gives "_x". A character without
/// a simple upper case stays as it is: "ßeta" gives "ßeta", not "ẞeta".
std::string Capitalize(std::string_view text);

/// `text` without leading and trailing white space: blank, tab, line feed,
/// vertical tab, form feed, carriage return, U+0085 and the Unicode space
/// separators (categories Zs, Zl, Zp).
std::string_view Trim(std::string_view text);

}  // namespace utils
