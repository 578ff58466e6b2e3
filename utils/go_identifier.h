#pragma once
// Whether a text from the models file can stand as a name in generated code.

#include <string_view>

namespace utils {

/// Whether `text` is a Go identifier that is also one in TypeScript: valid
/// UTF-8, a Unicode letter or "_", then letters, "_" and decimal digits
/// (category Nd), where U+2E2F VERTICAL TILDE, the one Go letter that
/// JavaScript refuses, counts as no letter. The empty text is none.
bool IsGoIdentifier(std::string_view text);

/// Whether `text` can name a field: a Go identifier other than "__proto__",
/// which as a key of an object literal sets the object's prototype instead
/// of adding a property.
bool IsFieldName(std::string_view text);

}  // namespace utils
