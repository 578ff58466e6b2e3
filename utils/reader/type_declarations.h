#pragma once
// Go's type declarations at the top level of the models file, parsed from
// its tokens (go_tokens.h): `type Name Type`, `type ( ... )` groups, several
// on a line, type parameters and aliases; struct types with their field
// declarations, over as many lines as they take. What is no valid Go is
// recovered from at the next ";" of its own level, so a broken declaration
// costs that declaration (or field) alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/reader/go_tokens.h"
#include "utils/reader/split_struct_field.h"

namespace utils {

struct TypeSpec {
  enum class Kind : uint8_t {
    kInvalid,  // no name, or no type after it
    kStruct,   // `User struct {...}`, `Point = struct{...}`
    kNamed,    // a type name: `Other Base`, `A = Base`, `P Page[int]`
    kOther,    // any other type
  };
  Kind kind = Kind::kInvalid;
  std::string name;  // the declared identifier
  /// Of a struct: the text from the name to "struct" (`Pair[K any]`,
  /// `Point =`), trimmed; the name the listing gives.
  std::string listedName;
  uint64_t offset = 0;              // where the name begins in the file
  std::vector<std::string> params;  // the type parameters' names
  TypeName target;                  // of kNamed
  bool hasBlock = false;            // `block` was read
  StructBlock block;                // of kStruct, when asked for
};

/// Whether the fields of a struct declaration (its name and listed name set)
/// are to be read; otherwise its body is passed over.
using WantFields = std::function<bool(const TypeSpec& spec)>;

/// Reads one type declaration from the current token, its name. The tokens
/// after the declaration's type are not read.
TypeSpec ParseTypeSpec(TokenStream& tokens, const WantFields& want);

/// ParseTypeSpec with the fields of every struct declaration read; a plain
/// `Name struct {` is taken without tokens.
TypeSpec ParseTypeSpecWithFields(TokenStream& tokens);

/// The type declarations at the top level of a reading, one at a time, in file
/// order; a `type ( ... )` group gives its members. The tokens after a
/// declaration are read only when the next one is asked for.
class DeclarationReader {
 public:
  explicit DeclarationReader(TokenStream& tokens) : tokens_(tokens) {}

  /// The next declaration, or nothing at the end of the reading.
  std::optional<TypeSpec> Next(const WantFields& want);

  /// Before Next, a listing's common case: outside a group, a plain struct
  /// declaration right after the body of the last one
  /// (TokenStream::TakeNextStructHead), taken up to its "{". Its name is
  /// valid until the reading goes on; passing the body is the caller's.
  bool NextPlainHead(std::string_view& name, uint64_t& offset) {
    return !inGroup_ && tokens_.TakeNextStructHead(name, offset);
  }

 private:
  TokenStream& tokens_;
  bool inGroup_ = false;
  bool afterMember_ = false;    // a member was handed over, its end not read
  bool memberInvalid_ = false;  // and it was no valid declaration
};

}  // namespace utils
