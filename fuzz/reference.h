#pragma once
// A second, plain reading of a models file held in memory, to hold the real
// one against: the whole text is cut into Go's tokens at once, byte by byte,
// instead of a buffer of lines at a time through the scanner's spans; the
// declarations are parsed from that list of tokens, every struct body
// included, instead of passing bodies over by their brace depth; and
// embedded types are expanded along every chain instead of a level at a
// time.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"

namespace fuzz {

/// One of Go's tokens, with the brace depth before it.
struct RefToken {
  enum Kind { kWord, kPunct, kSemicolon, kString, kRawString, kRune } kind;
  std::string text;
  std::string gap;        // the white space before it, comments as blanks
  size_t offset = 0;      // of its first byte
  bool inserted = false;  // a semicolon Go inserts at a line end
  long depth = 0;
  bool Space() const { return !gap.empty(); }
};

/// A type declaration at the top level: the identifier it declares, the name
/// the listing gives a struct, and where its tokens begin and end.
struct RefSpec {
  enum Kind { kInvalid, kStruct, kNamed, kOther } kind = kInvalid;
  std::string name, listedName;
  size_t begin = 0, end = 0;  // token indexes
};

struct ReferenceFile {
  std::string text;
  std::vector<RefToken> tokens;
  std::vector<RefSpec> specs;  // in file order
};

/// The plain reading of `text`. Nothing when a line holds more than 65,535
/// bytes before its line feed, which ends the real reading.
std::optional<ReferenceFile> ReadReference(std::string_view text);

/// The struct listing of `file`.
std::vector<std::string> ReferenceListing(const ReferenceFile& file);

/// The fields of the struct listed as `structName`, as its first
/// declaration gives them, embedded types expanded along every chain (a
/// struct's first declaration by its identifier; a type name declared for a
/// struct stands for it; type parameters replaced by the arguments). The
/// first broken tag met, the model's then a level of embedding at a time,
/// ends the run as the real scan does ("failed to parse struct tag: ..."),
/// and so does no struct of that name ("Failed to find struct: ..."). Nothing
/// when the chains are too many to walk.
std::optional<std::vector<entities::Field>> ReferenceFields(
    const ReferenceFile& file, std::string_view structName);

}  // namespace fuzz
