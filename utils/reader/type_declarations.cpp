#include "utils/reader/type_declarations.h"

#include <optional>
#include <utility>

#include "utils/go_identifier.h"
#include "utils/unicode.h"

namespace utils {
namespace {

// What a reading of tokens keeps of them: their text, one blank where the
// source had space or a comment, without the semicolons Go inserts; and,
// within a group of brackets, the text of each comma-separated part.
struct Recorder {
  std::string* text = nullptr;
  std::vector<std::string>* parts = nullptr;
};

// Appends `token` to `text`, after one blank when space stood before it;
// `raw` keeps that space as written instead.
void Append(std::string& text, const Token& token, bool raw = false) {
  if (raw)
    text += token.gap;
  else if (token.spaceBefore && !text.empty())
    text += ' ';
  text += token.text;
}

// Takes the current token, keeping its text.
void TakeInto(TokenStream& tokens, std::string* text, bool raw = false) {
  if (text != nullptr && !tokens.Peek().inserted)
    Append(*text, tokens.Peek(), raw);
  tokens.Take();
}

bool IsOpener(const Token& token) {
  return token.IsPunct("(") || token.IsPunct("[") || token.IsPunct("{");
}

bool IsCloser(const Token& token) {
  return token.IsPunct(")") || token.IsPunct("]") || token.IsPunct("}");
}

bool IsName(const Token& token) {
  return token.kind == TokenKind::kWord && !token.keyword;
}

// Takes the group of brackets that the current token opens, up to its
// closer. Without text to keep, a body of braces is passed over as spans.
void TakeGroup(TokenStream& tokens, std::string* text,
               std::vector<std::string>* parts = nullptr, bool raw = false) {
  int depth = 0, braces = 0;
  std::string part;
  for (;;) {
    const Token& token = tokens.Peek();
    if (token.kind == TokenKind::kEnd) break;
    if (text == nullptr && parts == nullptr && token.IsPunct("{")) {
      tokens.Take();
      tokens.SkipBody();
      if (depth == 0) return;
      continue;
    }
    if (IsOpener(token)) {
      if (parts != nullptr && depth >= 1) Append(part, token);
      if (token.IsPunct("{")) ++braces;
      ++depth;
    } else if (IsCloser(token)) {
      // A "}" with no "{" in the group closes the braces around it, as the
      // brace depth of the listing counts them; it stays for them.
      if (token.IsPunct("}") && braces == 0) break;
      if (token.IsPunct("}")) --braces;
      if (--depth <= 0) {
        TakeInto(tokens, text, raw);
        break;
      }
      if (parts != nullptr) Append(part, token);
    } else if (parts != nullptr && depth == 1 && token.IsPunct(",")) {
      parts->push_back(std::move(part));
      part.clear();
    } else if (parts != nullptr && !token.inserted) {
      Append(part, token);
    }
    TakeInto(tokens, text, raw);
  }
  if (parts != nullptr && !part.empty()) parts->push_back(std::move(part));
}

bool StartsType(const Token& token) {
  if (IsName(token)) return true;
  for (std::string_view word : {"struct", "interface", "func", "map", "chan"})
    if (token.IsWord(word)) return true;
  for (std::string_view punct : {"*", "[", "(", "<-"})
    if (token.IsPunct(punct)) return true;
  return false;
}

// Takes a type name with its type arguments: `Base`, `gorm.Model`,
// `Page[int]`; its name is empty when a "." is not followed by a name.
TypeName TakeTypeName(TokenStream& tokens, std::string* text) {
  TypeName type;
  type.name = tokens.Peek().text;
  TakeInto(tokens, text);
  if (tokens.Peek().IsPunct(".")) {
    TakeInto(tokens, text);
    if (!IsName(tokens.Peek())) {
      type.name.clear();  // `gorm.`: no type name
      return type;
    }
    type.name += "." + tokens.Peek().text;
    TakeInto(tokens, text);
  }
  if (tokens.Peek().IsPunct("[")) TakeGroup(tokens, text, &type.args);
  return type;
}

// Takes a type, as Go's grammar has it; false when the current token
// begins none.
bool TakeType(TokenStream& tokens, std::string* text) {
  const Token& token = tokens.Peek();
  if (IsName(token)) {
    TakeTypeName(tokens, text);
    return true;
  }
  if (token.IsWord("struct") || token.IsWord("interface")) {
    TakeInto(tokens, text);
    if (tokens.Peek().IsPunct("{")) TakeGroup(tokens, text);
    return true;
  }
  if (token.IsWord("func")) {
    TakeInto(tokens, text);
    if (tokens.Peek().IsPunct("(")) TakeGroup(tokens, text);
    if (tokens.Peek().IsPunct("("))
      TakeGroup(tokens, text);
    else if (StartsType(tokens.Peek()))
      TakeType(tokens, text);
    return true;
  }
  if (token.IsWord("map")) {
    TakeInto(tokens, text);
    if (tokens.Peek().IsPunct("[")) TakeGroup(tokens, text);
    return TakeType(tokens, text);
  }
  if (token.IsWord("chan")) {
    TakeInto(tokens, text);
    if (tokens.Peek().IsPunct("<-")) TakeInto(tokens, text);
    return TakeType(tokens, text);
  }
  if (token.IsPunct("<-")) {
    TakeInto(tokens, text);
    if (tokens.Peek().IsWord("chan")) TakeInto(tokens, text);
    return TakeType(tokens, text);
  }
  if (token.IsPunct("*")) {
    TakeInto(tokens, text);
    return TakeType(tokens, text);
  }
  if (token.IsPunct("[")) {
    TakeGroup(tokens, text);
    return TakeType(tokens, text);
  }
  if (token.IsPunct("(")) {
    TakeGroup(tokens, text);
    return true;
  }
  return false;
}

// Takes tokens up to the ";" that ends what stands at this level, or up to
// the closer of the level around it, which stays.
void SkipToEnd(TokenStream& tokens) {
  for (;;) {
    const Token& token = tokens.Peek();
    if (token.kind == TokenKind::kEnd || token.kind == TokenKind::kSemicolon ||
        IsCloser(token))
      return;
    if (IsOpener(token))
      TakeGroup(tokens, nullptr);
    else
      tokens.Take();
  }
}

bool EndsField(const Token& token) {
  return token.kind == TokenKind::kSemicolon || token.kind == TokenKind::kEnd ||
         token.IsPunct("}");
}

// Takes the tag, which `text` keeps for `decl`.
void TakeTag(TokenStream& tokens, FieldDecl& decl, std::string& text) {
  if (!tokens.Peek().IsLiteralString()) return;
  text.assign(tokens.Peek().text);
  decl.tag = text;
  tokens.Take();
}

// Whether `name` (`Base`, `gorm.Model`) is an identifier or two joined by a
// ".".
bool IsTypeName(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsGoIdentifier(name);
  return IsGoIdentifier(name.substr(0, dot)) &&
         IsGoIdentifier(name.substr(dot + 1));
}

// Takes an embedded type name and its tag, which must end the declaration.
bool TakeEmbedded(TokenStream& tokens, FieldDecl& decl, std::string& tag) {
  TypeName type = TakeTypeName(tokens, nullptr);
  if (!IsTypeName(type.name)) return false;
  decl.embedded = std::move(type);
  TakeTag(tokens, decl, tag);
  return EndsField(tokens.Peek());
}

// Reads one field declaration into `decl`, which is empty and whose tag
// `tag` keeps; false when the tokens begin none.
bool ParseFieldDecl(TokenStream& tokens, FieldDecl& decl, std::string& tag) {
  const Token& first = tokens.Peek();
  if (first.IsPunct("*")) {
    tokens.Take();
    if (!IsName(tokens.Peek())) return false;
    return TakeEmbedded(tokens, decl, tag);
  }
  if (!IsName(first)) return false;
  const Token& second = tokens.PeekSecond();
  if (second.IsPunct(".") || EndsField(second) || second.IsLiteralString())
    return TakeEmbedded(tokens, decl, tag);
  decl.names.push_back(first.text);
  tokens.Take();
  while (tokens.Peek().IsPunct(",")) {
    while (tokens.Peek().IsPunct(",")) tokens.Take();  // `A,, B`
    if (!IsName(tokens.Peek())) return false;
    decl.names.push_back(tokens.Peek().text);
    tokens.Take();
  }
  if (decl.names.size() == 1 && tokens.Peek().IsPunct("[")) {
    // `Base[int]` embeds; `Items [4]int` and `Items []int` are fields.
    std::vector<std::string> args;
    TakeGroup(tokens, &decl.type, &args);
    const Token& after = tokens.Peek();
    if (!args.empty() && (EndsField(after) || after.IsLiteralString())) {
      decl.embedded = TypeName{decl.names.front(), std::move(args)};
      decl.names.clear();
      decl.type.clear();
      TakeTag(tokens, decl, tag);
      return EndsField(tokens.Peek());
    }
    if (!TakeType(tokens, &decl.type)) return false;
    TakeTag(tokens, decl, tag);
    return true;
  }
  if (!TakeType(tokens, &decl.type)) return false;
  TakeTag(tokens, decl, tag);
  return true;
}

// Reads the field declarations of a struct type, whose "{" is taken, up to
// and with its "}". One declaration record serves them all, so that its
// lists and texts keep their room.
void ParseFieldList(TokenStream& tokens, StructBlock& block) {
  FieldDecl decl;
  std::string tag;
  PlainFieldLine plain;
  for (;;) {
    if (tokens.TakeBodyEnd()) return;
    if (tokens.TakePlainField(plain)) {
      SplitPlainField(plain.name, plain.type, plain.tag, block);
      continue;
    }
    const Token& token = tokens.Peek();
    if (token.kind == TokenKind::kEnd) return;
    if (token.IsPunct("}")) {
      tokens.Take();
      return;
    }
    if (token.kind == TokenKind::kSemicolon) {
      tokens.Take();
      continue;
    }
    if (token.IsPunct(")") || token.IsPunct("]")) {
      // As Go's parser does, the list ends at a stray closer; the rest of
      // the body is passed over.
      while (tokens.Peek().kind != TokenKind::kEnd &&
             !tokens.Peek().IsPunct("}")) {
        if (IsOpener(tokens.Peek()))
          TakeGroup(tokens, nullptr);
        else
          tokens.Take();
      }
      if (tokens.Peek().IsPunct("}")) tokens.Take();
      return;
    }
    decl.names.clear();
    decl.type.clear();
    decl.embedded.reset();
    decl.tag.reset();
    if (ParseFieldDecl(tokens, decl, tag)) SplitStructField(decl, block);
    if (!EndsField(tokens.Peek())) SkipToEnd(tokens);
  }
}

// Whether the parts of the brackets after a declared name are type
// parameters (`[K comparable, V any]`), not an array's length (`[4]`).
bool AreTypeParameters(const std::vector<std::string>& parts) {
  if (parts.empty()) return false;
  if (parts.size() > 1) return true;
  return parts.front().find(' ') != std::string::npos;
}

}  // namespace

namespace {

// Reads the body of the struct declaration `spec` whose "{" is taken.
void TakeOpenedBody(TokenStream& tokens, TypeSpec& spec,
                    const WantFields& want) {
  if (want && want(spec)) {
    spec.hasBlock = true;
    ParseFieldList(tokens, spec.block);
  } else {
    tokens.SkipBody();
  }
}

// Reads the body of the struct declaration `spec` whose "struct" is taken.
void TakeStructBody(TokenStream& tokens, TypeSpec& spec,
                    const WantFields& want) {
  if (!tokens.Peek().IsPunct("{")) return;
  tokens.Take();
  TakeOpenedBody(tokens, spec, want);
}

// The common `type Name struct {`, read without tokens.
std::optional<TypeSpec> PlainStruct(TokenStream& tokens,
                                    const WantFields& want) {
  TypeSpec spec;
  if (!tokens.TakeStructHead(spec.name, spec.offset)) return std::nullopt;
  spec.kind = TypeSpec::Kind::kStruct;
  spec.listedName = spec.name;
  TakeOpenedBody(tokens, spec, want);
  return spec;
}

// A declaration that Go's grammar does not end where its type does, as in
// `type Two Words struct {` or `type A\tB struct {`, is a struct when its
// line (from its name on, each comment a blank) holds " struct": its name
// is the text before that, and its body the braces after a "struct" on the
// line, if one stands there outside a literal.
bool RecoverStruct(TokenStream& tokens, TypeSpec& spec,
                   const WantFields& want) {
  const std::string& line = tokens.MarkedLine();
  size_t marker = line.find(" struct");
  if (marker == std::string::npos) return false;
  spec.kind = TypeSpec::Kind::kStruct;
  spec.listedName = Trim(std::string_view(line).substr(0, marker));
  spec.params.clear();
  uint64_t lineEnd = spec.offset + line.size();
  for (;;) {
    const Token& token = tokens.Peek();
    if (token.kind == TokenKind::kEnd || token.offset > lineEnd ||
        token.kind == TokenKind::kSemicolon)
      return true;
    if (token.IsWord("struct")) break;
    if (IsOpener(token))
      TakeGroup(tokens, nullptr);
    else
      tokens.Take();
  }
  tokens.Take();
  TakeStructBody(tokens, spec, want);
  return true;
}

bool EndsSpec(const Token& token) {
  return token.kind == TokenKind::kSemicolon || token.kind == TokenKind::kEnd ||
         token.IsPunct(")");
}

}  // namespace

TypeSpec ParseTypeSpec(TokenStream& tokens, const WantFields& want) {
  TypeSpec spec;
  const Token& first = tokens.Peek();
  if (first.kind == TokenKind::kEnd || first.kind == TokenKind::kSemicolon ||
      first.IsPunct(")") || (first.kind == TokenKind::kWord && first.keyword))
    return spec;
  spec.offset = first.offset;
  tokens.MarkLine();
  if (first.kind != TokenKind::kWord) {  // no name: `type ../up struct {`
    if (!RecoverStruct(tokens, spec, want))
      spec.kind = TypeSpec::Kind::kInvalid;
    return spec;
  }
  spec.name = first.text;
  std::string text = first.text;
  tokens.Take();
  spec.kind = TypeSpec::Kind::kOther;
  bool typeTaken = false;  // an array or slice type after the name
  if (tokens.Peek().IsPunct("[")) {
    if (tokens.PeekSecond().IsPunct("]")) {
      TakeType(tokens, nullptr);
      typeTaken = true;
    } else {
      std::vector<std::string> parts;
      TakeGroup(tokens, &text, &parts, true);
      if (AreTypeParameters(parts)) {
        for (const std::string& part : parts)
          spec.params.push_back(part.substr(0, part.find(' ')));
      } else {  // an array's length, then its element type
        TakeType(tokens, nullptr);
        typeTaken = true;
      }
    }
  }
  if (!typeTaken) {
    if (tokens.Peek().IsPunct("=")) TakeInto(tokens, &text, true);
    const Token& type = tokens.Peek();
    if (type.IsWord("struct")) {
      spec.kind = TypeSpec::Kind::kStruct;
      spec.listedName = Trim(text);
      tokens.Take();
      TakeStructBody(tokens, spec, want);
      return spec;
    }
    if (IsName(type)) {
      spec.target = TakeTypeName(tokens, nullptr);
      if (EndsSpec(tokens.Peek()) && !spec.target.name.empty())
        spec.kind = TypeSpec::Kind::kNamed;
    } else if (!TakeType(tokens, nullptr)) {
      spec.kind = TypeSpec::Kind::kInvalid;
    }
  }
  if (spec.kind != TypeSpec::Kind::kNamed && !EndsSpec(tokens.Peek()))
    RecoverStruct(tokens, spec, want);
  return spec;
}

TypeSpec ParseTypeSpecWithFields(TokenStream& tokens) {
  TypeSpec spec;
  if (!tokens.TakeStructName(spec.name, spec.offset))
    return ParseTypeSpec(tokens, [](const TypeSpec&) { return true; });
  spec.kind = TypeSpec::Kind::kStruct;
  spec.listedName = spec.name;
  spec.hasBlock = true;
  ParseFieldList(tokens, spec.block);
  return spec;
}

std::optional<TypeSpec> DeclarationReader::Next(const WantFields& want) {
  for (;;) {
    if (!inGroup_) {
      if (!tokens_.SkipToTypeDeclaration()) return std::nullopt;
      if (std::optional<TypeSpec> plain = PlainStruct(tokens_, want))
        return plain;
      tokens_.Take();  // "type"
      if (!tokens_.Peek().IsPunct("(")) return ParseTypeSpec(tokens_, want);
      tokens_.Take();
      inGroup_ = true;
    }
    if (afterMember_) {
      afterMember_ = false;
      const Token& after = tokens_.Peek();
      if (after.kind != TokenKind::kSemicolon && !after.IsPunct(")")) {
        // A member that is no valid declaration (`}}`) ends at the ";" after
        // it.
        if (memberInvalid_ && IsCloser(after)) tokens_.Take();
        SkipToEnd(tokens_);
      }
    }
    const Token& token = tokens_.Peek();
    if (token.kind == TokenKind::kEnd) return std::nullopt;
    if (token.IsPunct(")")) {
      tokens_.Take();
      inGroup_ = false;
      continue;
    }
    if (token.kind == TokenKind::kSemicolon) {
      tokens_.Take();
      continue;
    }
    TypeSpec spec = ParseTypeSpec(tokens_, want);
    afterMember_ = true;
    memberInvalid_ = spec.kind == TypeSpec::Kind::kInvalid;
    return spec;
  }
}

}  // namespace utils
