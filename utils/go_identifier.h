#pragma once
// Whether a text from the models file can stand as a name in generated code.

#include <string_view>

namespace utils {

/// Whether `text` is a Go identifier: valid UTF-8, a Unicode letter or "_",
/// then letters, "_" and decimal digits (category Nd). The empty text is
/// none. Every such name is also an identifier in TypeScript.
bool IsGoIdentifier(std::string_view text);

}  // namespace utils
