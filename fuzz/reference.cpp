/*
 * Gives the plain reading of Go source text that the fuzzer holds against the real reader.
 * ReadReference refuses text with an overlong line, splits the rest into tokens and walks them for
 * type declarations, keeping for each the token index where it begins. ReferenceListing reads the
 * struct names off that list. ReferenceFields parses the chosen declaration again from its index,
 * resolves the embedded types to blocks of fields, reports a broken tag through Fatal, and then
 * flattens the blocks into one field list. The indexes are good only for the tokens they were made
 * with, so a file's text, tokens and specs belong together.
 */
#include "fuzz/reference.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "utils/failure.h"
#include "utils/go_identifier.h"
#include "utils/reader/split_struct_field.h"
#include "utils/shown_name.h"
#include "utils/unicode.h"

namespace fuzz {
namespace {

// The line feed is not counted: a line of 65535 bytes passes, one of 65536 makes ReadReference
// return nothing.
constexpr size_t kMaxLine = 65535;
// Field declarations met while walking every chain of embedded types: a
// file whose structs each embed two others takes 2^depth of them. A file the
// fuzzer may write (70 KB) declares far fewer, so more steps than this means
// such a blow-up, and stopping there keeps each input well within the
// fuzzer's timeout under the sanitizers.
constexpr size_t kMaxSteps = 50000;
// Ends chains of named types. With "type A A" the target is A again, and Resolve would otherwise
// call itself without end.
constexpr int kMaxNamedHops = 64;
// As the real scan bounds a generic struct's instances.
constexpr size_t kMaxInstances = 256;
// An argument counts its length plus one, so "int" and "string" make 4 + 7 = 11. The bound stops a
// generic struct that embeds itself with ever longer arguments.
constexpr size_t kMaxArgumentBytes = 1024;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z') || c == '_';
}

// Printable ASCII other than letters, digits and the underscore. Quotes and the slash are in here
// too, so Tokenize has to test for literals and comments before it falls back to punctuation.
bool IsPunctByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte > 0x20 && byte < 0x7F && !IsAlnum(c);
}

// What the other two classes leave over: letters, digits, the underscore, control bytes and the
// bytes of UTF-8 sequences. A byte is thus in exactly one class, and Tokenize moves on whatever it
// meets.
bool IsWordByte(char c) { return !IsSpace(c) && !IsPunctByte(c); }

// Predeclared names such as "int" or "string" are not keywords in Go, so they pass as ordinary
// names in the parser.
bool IsKeyword(std::string_view word) {
  static const std::set<std::string_view> keywords = {
      "break",     "case",   "chan",    "const",       "continue",
      "default",   "defer",  "else",    "fallthrough", "for",
      "func",      "go",     "goto",    "if",          "import",
      "interface", "map",    "package", "range",       "return",
      "select",    "struct", "switch",  "type",        "var"};
  return keywords.contains(word);
}

// Go's rule for automatic semicolons: whether a line feed right after this token ends the
// statement. Literals take the default branch. A semicolon gives false, so blank lines after it
// add no second one.
bool Triggers(const RefToken& token) {
  switch (token.kind) {
    case RefToken::kWord:
      return !IsKeyword(token.text) || token.text == "break" ||
             token.text == "continue" || token.text == "fallthrough" ||
             token.text == "return";
    case RefToken::kPunct:
      return token.text == ")" || token.text == "]" || token.text == "}" ||
             token.text == "++" || token.text == "--";
    case RefToken::kSemicolon:
      return false;
    default:
      return true;
  }
}

// "A int" and a line feed become the words "A" and "int" and an inserted semicolon at offset 5.
// Unclosed comments and literals do not fail; they end at the end of the text or, for quoted
// literals, of the line.
std::vector<RefToken> Tokenize(std::string_view text) {
  std::vector<RefToken> tokens;
  long depth = 0;
  bool triggers = false;
  std::string gap;  // since the last token that is not an inserted ";"
  auto add = [&](RefToken::Kind kind, size_t at, std::string_view written) {
    // The depth is stored before the brace changes it: an outermost "{" has depth 0, while its
    // content and its "}" have depth 1. SkipBraces and ListSpecs count on this.
    RefToken token{kind, std::string(written), gap, at, false, depth};
    gap.clear();
    triggers = Triggers(token);
    if (token.text == "{" && kind == RefToken::kPunct) ++depth;
    if (token.text == "}" && kind == RefToken::kPunct && depth > 0) --depth;
    tokens.push_back(std::move(token));
  };
  auto insert = [&](size_t at) {
    // The gap is copied but not cleared, so the next written token still knows the whole space
    // before it.
    tokens.push_back({RefToken::kSemicolon, "", gap, at, true, depth});
    triggers = false;
  };
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\n') {
      if (triggers) insert(i);
      gap += c;
      ++i;
    } else if (IsSpace(c)) {
      gap += c;
      ++i;
    } else if (c == '/' && next == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      gap += ' ';
    } else if (c == '/' && next == '*') {
      size_t close = text.find("*/", i + 2);
      size_t end = close == std::string_view::npos ? text.size() : close + 2;
      // A block comment that holds a line feed ends a statement as the line feed itself would; one
      // within a line is just a blank.
      if (triggers && text.substr(i, end - i).find('\n') != std::string::npos)
        insert(i);
      gap += ' ';
      i = end;
    } else if (c == '`') {
      // Raw strings know no escapes and may run over several lines.
      size_t close = text.find('`', i + 1);
      size_t end = close == std::string_view::npos ? text.size() : close + 1;
      add(RefToken::kRawString, i, text.substr(i, end - i));
      i = end;
    } else if (c == '"' || c == '\'') {
      // A backslash takes the next byte along, so an escaped quote does not close the literal. A
      // line feed stops it and is left for the main loop, which then inserts the semicolon.
      size_t j = i + 1;
      while (j < text.size() && text[j] != c && text[j] != '\n')
        j += text[j] == '\\' && j + 1 < text.size() && text[j + 1] != '\n' ? 2
                                                                           : 1;
      if (j < text.size() && text[j] == c) ++j;
      add(c == '"' ? RefToken::kString : RefToken::kRune, i,
          text.substr(i, j - i));
      i = j;
    } else if (IsWordByte(c)) {
      size_t j = i;
      while (j < text.size() && IsWordByte(text[j])) ++j;
      add(RefToken::kWord, i, text.substr(i, j - i));
      i = j;
    } else if (c == ';') {
      add(RefToken::kSemicolon, i, ";");
      ++i;
    } else {
      // None of the four operators is a prefix of another, so their order does not matter. Other
      // punctuation goes byte by byte: ":=" makes two tokens.
      size_t length = 1;
      for (std::string_view op : {"...", "<-", "++", "--"})
        if (text.substr(i).starts_with(op)) length = op.size();
      add(RefToken::kPunct, i, text.substr(i, length));
      i += length;
    }
  }
  // The end of the text closes the last statement like a line feed, so a final "type A B" needs
  // none.
  if (triggers) insert(text.size());
  return tokens;
}

// The line of `text` from `at` on, each comment one blank.
std::string LineFrom(std::string_view text, size_t at) {
  std::string line;
  while (at < text.size() && text[at] != '\n') {
    char c = text[at];
    char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (c == '/' && next == '/') {
      line += ' ';
      break;
    }
    if (c == '/' && next == '*') {
      line += ' ';
      size_t close = text.find("*/", at + 2);
      size_t feed = text.find('\n', at);
      // The comment is unclosed or closes on a later line, so this line has nothing more to give.
      if (close == std::string_view::npos || close > feed) break;
      at = close + 2;
      continue;
    }
    // Literals are copied whole, so that "//" inside a string does not start a comment. Here a raw
    // string stops at the line feed as well, since one line is wanted.
    if (c == '"' || c == '\'' || c == '`') {
      size_t j = at + 1;
      while (j < text.size() && text[j] != c && text[j] != '\n')
        j += c != '`' && text[j] == '\\' && j + 1 < text.size() &&
                     text[j + 1] != '\n'
                 ? 2
                 : 1;
      if (j < text.size() && text[j] == c) ++j;
      line += text.substr(at, j - at);
      at = j;
      continue;
    }
    line += c;
    ++at;
  }
  return line;
}

// A parse of the token list, an index moving along it.
struct Parser {
  // Both are references: the text and the token list must outlive the parser.
  const std::string& source;
  const std::vector<RefToken>& tokens;
  size_t at = 0;

  const RefToken* Cur() const {
    return at < tokens.size() ? &tokens[at] : nullptr;
  }
  const RefToken* Second() const {
    return at + 1 < tokens.size() ? &tokens[at + 1] : nullptr;
  }
  // This and the tests below accept null, so callers can hand them Cur() or Second() at the end of
  // the tokens without checking first.
  bool Punct(const RefToken* t, std::string_view p) const {
    return t && t->kind == RefToken::kPunct && t->text == p;
  }
  bool Word(const RefToken* t, std::string_view w) const {
    return t && t->kind == RefToken::kWord && t->text == w;
  }
  bool Semi(const RefToken* t) const {
    return t && t->kind == RefToken::kSemicolon;
  }
  // Looser than a Go identifier: "9x" passes as well. Embedded checks the spelling afterwards with
  // IsTypeName.
  bool Name(const RefToken* t) const {
    return t && t->kind == RefToken::kWord && !IsKeyword(t->text);
  }
  bool Opener(const RefToken* t) const {
    return Punct(t, "(") || Punct(t, "[") || Punct(t, "{");
  }
  bool Closer(const RefToken* t) const {
    return Punct(t, ")") || Punct(t, "]") || Punct(t, "}");
  }
  bool StringLit(const RefToken* t) const {
    return t &&
           (t->kind == RefToken::kString || t->kind == RefToken::kRawString);
  }

  // With raw the gap goes in as it was written; otherwise it shrinks to one blank, and to none at
  // the start of the text.
  static void Append(std::string& out, const RefToken& t, bool raw = false) {
    if (raw)
      out += t.gap;
    else if (t.Space() && !out.empty())
      out += ' ';
    out += t.text;
  }
  // There must be a current token. Inserted semicolons are passed over but do not show up in the
  // text, as the source does not hold them.
  void Take(std::string* out, bool raw = false) {
    if (out && !tokens[at].inserted) Append(*out, tokens[at], raw);
    ++at;
  }

  // Past the "}" whose depth closes the "{" at `at`.
  void SkipBraces() {
    // A "{" stored with depth 2 is closed by the "}" stored with depth 3. If there is none, the
    // position ends up behind the last token.
    long inner = tokens[at].depth + 1;
    for (++at; at < tokens.size(); ++at)
      if (Punct(&tokens[at], "}") && tokens[at].depth == inner) {
        ++at;
        return;
      }
  }

  // Takes a bracketed group from its opener to its closer, counting depth without matching the
  // kinds of bracket. The parts are the pieces between the outermost commas: "[A, B[int, string]]"
  // gives "A" and "B[int, string]", because the inner comma is met at depth 2.
  void Group(std::string* text, std::vector<std::string>* parts = nullptr,
             bool raw = false) {
    int depth = 0, braces = 0;
    std::string part;
    while (const RefToken* t = Cur()) {
      // When no text is wanted, a brace block is jumped over by its depth. At depth 0 that block
      // was the whole group.
      if (!text && !parts && Punct(t, "{")) {
        SkipBraces();
        if (depth == 0) return;
        continue;
      }
      if (Opener(t)) {
        if (parts && depth >= 1) Append(part, *t);
        if (Punct(t, "{")) ++braces;
        ++depth;
      } else if (Closer(t)) {
        // This brace was not opened in the group, so it belongs to a body further out. It is left
        // in place for FieldList or another caller to end on.
        if (Punct(t, "}") && braces == 0) break;
        if (Punct(t, "}")) --braces;
        if (--depth <= 0) {
          Take(text, raw);
          break;
        }
        if (parts) Append(part, *t);
      } else if (parts && depth == 1 && Punct(t, ",")) {
        parts->push_back(part);
        part.clear();
      } else if (parts && !t->inserted) {
        Append(part, *t);
      }
      Take(text, raw);
    }
    // After a trailing comma the last part is empty and is dropped: "[int,]" gives the one
    // argument "int".
    if (parts && !part.empty()) parts->push_back(part);
  }

  // Tells a func type's result from what follows a func without one.
  bool StartsType(const RefToken* t) const {
    if (Name(t)) return true;
    for (std::string_view w : {"struct", "interface", "func", "map", "chan"})
      if (Word(t, w)) return true;
    for (std::string_view p : {"*", "[", "(", "<-"})
      if (Punct(t, p)) return true;
    return false;
  }

  // The current token must be a name. A dot without a name after it gives an empty type name,
  // which callers take as a failure, though the name and the dot are already consumed.
  utils::TypeName TypeName(std::string* text) {
    utils::TypeName type{tokens[at].text, {}};
    Take(text);
    if (Punct(Cur(), ".")) {
      Take(text);
      if (!Name(Cur())) return {};
      type.name += "." + Cur()->text;
      Take(text);
    }
    if (Punct(Cur(), "[")) Group(text, &type.args);
    return type;
  }

  // Takes one type and adds its text. "map[string][]int" is the word, the group "[string]" and
  // then a recursive call for the element, which takes "[]" and "int". On false, tokens may
  // already be gone: a "*" with no type behind it is consumed.
  bool Type(std::string* text) {
    const RefToken* t = Cur();
    if (Name(t)) {
      TypeName(text);
      return true;
    }
    if (Word(t, "struct") || Word(t, "interface")) {
      Take(text);
      if (Punct(Cur(), "{")) Group(text);
      return true;
    }
    if (Word(t, "func")) {
      Take(text);
      if (Punct(Cur(), "(")) Group(text);
      if (Punct(Cur(), "("))
        Group(text);
      else if (StartsType(Cur()))
        Type(text);
      return true;
    }
    if (Word(t, "map")) {
      Take(text);
      if (Punct(Cur(), "[")) Group(text);
      return Type(text);
    }
    if (Word(t, "chan")) {
      Take(text);
      if (Punct(Cur(), "<-")) Take(text);
      return Type(text);
    }
    if (Punct(t, "<-")) {
      Take(text);
      if (Word(Cur(), "chan")) Take(text);
      return Type(text);
    }
    if (Punct(t, "*")) {
      Take(text);
      return Type(text);
    }
    if (Punct(t, "[")) {
      Group(text);
      return Type(text);
    }
    if (Punct(t, "(")) {
      Group(text);
      return true;
    }
    return false;
  }

  // Stops in front of the semicolon or closer and leaves it to the caller. Nested groups go
  // through Group, so the semicolons inside them do not stop it.
  void SkipToEnd() {
    while (const RefToken* t = Cur()) {
      if (Semi(t) || Closer(t)) return;
      if (Opener(t))
        Group(nullptr);
      else
        ++at;
    }
  }

  bool EndsField(const RefToken* t) const {
    return !t || Semi(t) || Punct(t, "}");
  }

  // The tag is optional, and its text keeps the quotes.
  void Tag(utils::FieldDecl& decl) {
    if (!StringLit(Cur())) return;
    decl.tag = Cur()->text;
    ++at;
  }

  static bool IsTypeName(std::string_view name) {
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) return utils::IsGoIdentifier(name);
    return utils::IsGoIdentifier(name.substr(0, dot)) &&
           utils::IsGoIdentifier(name.substr(dot + 1));
  }

  // Succeeds only if the field ends right after the type and its tag. On false, FieldList drops
  // the declaration even though it may be partly filled in.
  bool Embedded(utils::FieldDecl& decl) {
    utils::TypeName type = TypeName(nullptr);
    if (!IsTypeName(type.name)) return false;
    decl.embedded = type;
    Tag(decl);
    return EndsField(Cur());
  }

  // The second token decides: a dot, a string literal or the end of the field makes the first name
  // an embedded type, as a leading "*" does. Otherwise it starts a list of names, so "A, B int"
  // gives two names with the type "int".
  bool FieldDecl(utils::FieldDecl& decl) {
    const RefToken* first = Cur();
    if (Punct(first, "*")) {
      ++at;
      if (!Name(Cur())) return false;
      return Embedded(decl);
    }
    if (!Name(first)) return false;
    const RefToken* second = Second();
    if (Punct(second, ".") || EndsField(second) || StringLit(second))
      return Embedded(decl);
    decl.names.push_back(first->text);
    ++at;
    while (Punct(Cur(), ",")) {
      while (Punct(Cur(), ",")) ++at;
      if (!Name(Cur())) return false;
      decl.names.push_back(Cur()->text);
      ++at;
    }
    // "Base[int]" and "Ids [5]int" begin alike, so the brackets are read both as type text and as
    // arguments. If the field ends there, it was an embedded generic type. If not, "[5]" stays in
    // the type and Type adds "int" to it.
    if (decl.names.size() == 1 && Punct(Cur(), "[")) {
      std::vector<std::string> args;
      Group(&decl.type, &args);
      if (!args.empty() && (EndsField(Cur()) || StringLit(Cur()))) {
        decl.embedded = utils::TypeName{decl.names.front(), args};
        decl.names.clear();
        decl.type.clear();
        Tag(decl);
        return EndsField(Cur());
      }
    }
    if (!Type(&decl.type)) return false;
    Tag(decl);
    // A named field is kept whatever comes after its type; FieldList skips the leftovers.
    return true;
  }

  // The fields of the body whose "{" is taken.
  void FieldList(utils::StructBlock& block) {
    while (const RefToken* t = Cur()) {
      if (Punct(t, "}")) {
        ++at;
        return;
      }
      if (Semi(t)) {
        ++at;
        continue;
      }
      // A closer that matches nothing ends the reading of fields. Those met so far stay, and the
      // rest is skipped up to the body's own "}".
      if (Punct(t, ")") || Punct(t, "]")) {
        while (Cur() && !Punct(Cur(), "}")) {
          if (Opener(Cur()))
            Group(nullptr);
          else
            ++at;
        }
        if (Cur()) ++at;
        return;
      }
      utils::FieldDecl decl;
      if (FieldDecl(decl)) utils::SplitStructField(decl, block);
      // Brings the position to the end of the declaration, so that the next round starts on a
      // fresh one and a broken field does not spoil its neighbours.
      if (!EndsField(Cur())) SkipToEnd();
    }
  }

  // What a caller wants out of Spec; a null pointer means not asked for. ListSpecs passes three
  // nulls, as it needs just the kinds and the positions.
  struct Wanted {
    utils::StructBlock* block;
    std::vector<std::string>* params;
    utils::TypeName* target;
  };

  void Body(const Wanted& wanted) {
    if (!Punct(Cur(), "{")) return;
    if (wanted.block) {
      ++at;
      FieldList(*wanted.block);
    } else {
      SkipBraces();
    }
  }

  // `line` holding " struct" makes a struct of a declaration that does not end
  // where its type does.
  bool Recover(RefSpec& spec, const std::string& line, size_t lineEnd,
               const Wanted& wanted) {
    // The search runs on the text from the declaration's name on, with comments blanked. For "type
    // A B struct {" the line is "A B struct {" and the listed name becomes "A B".
    size_t marker = line.find(" struct");
    if (marker == std::string::npos) return false;
    spec.kind = RefSpec::kStruct;
    spec.listedName = utils::Trim(std::string_view(line).substr(0, marker));
    // Without parameters, Resolve matches this struct only to a type given without arguments.
    if (wanted.params) wanted.params->clear();
    while (const RefToken* t = Cur()) {
      // The word was not met as a token before the line or statement ended: the struct is still
      // listed, but without fields.
      if (t->offset > lineEnd || Semi(t)) return true;
      if (Word(t, "struct")) break;
      if (Opener(t))
        Group(nullptr);
      else
        ++at;
    }
    if (!Cur()) return true;
    ++at;
    Body(wanted);
    return true;
  }

  bool EndsSpec(const RefToken* t) const {
    return !t || Semi(t) || Punct(t, ")");
  }

  // A declaration from its name on; `wanted` gets its body's fields when asked.
  RefSpec Spec(const Wanted& wanted) {
    // Runs more than once for the same declaration: first from ListSpecs, later from spec.begin to
    // fill a block. It leaves the position at the first token it did not take.
    RefSpec spec;
    spec.begin = at;
    const RefToken* first = Cur();
    if (!first || Semi(first) || Punct(first, ")") ||
        (first->kind == RefToken::kWord && IsKeyword(first->text)))
      return spec;
    // Saved now, because the position has moved on by the time Recover may need the line.
    std::string line = LineFrom(source, first->offset);
    size_t lineEnd = first->offset + line.size();
    if (first->kind != RefToken::kWord) {
      Recover(spec, line, lineEnd, wanted);
      return spec;
    }
    spec.name = first->text;
    std::string listed = first->text;
    ++at;
    spec.kind = RefSpec::kOther;
    bool typeTaken = false;
    if (Punct(Cur(), "[")) {
      if (Punct(Second(), "]")) {
        Type(nullptr);
        typeTaken = true;
      } else {
        std::vector<std::string> parts;
        Group(&listed, &parts, true);
        // Tells type parameters from an array length: "[T any]" has a blank within its part and
        // "[K, V any]" has two parts, while "[5]" or "[N]" is a length.
        bool typeParams =
            parts.size() > 1 ||
            (parts.size() == 1 && parts[0].find(' ') != std::string::npos);
        if (typeParams) {
          if (wanted.params)
            for (const std::string& part : parts)
              wanted.params->push_back(part.substr(0, part.find(' ')));
        } else {
          // Group already took the length, so just the element type is left.
          Type(nullptr);
          typeTaken = true;
        }
      }
    }
    if (!typeTaken) {
      // An alias keeps its sign in the listed name: "A = struct {" is listed as "A =", while
      // spec.name stays "A".
      if (Punct(Cur(), "=")) Take(&listed, true);
      if (Word(Cur(), "struct")) {
        spec.kind = RefSpec::kStruct;
        spec.listedName = utils::Trim(listed);
        ++at;
        Body(wanted);
        return spec;
      }
      if (Name(Cur())) {
        utils::TypeName named = TypeName(nullptr);
        // "type A B" is a named type. In "type A B C" something follows, so the kind stays kOther
        // and Recover gets its try.
        if (EndsSpec(Cur()) && !named.name.empty()) {
          spec.kind = RefSpec::kNamed;
          if (wanted.target) *wanted.target = named;
        }
      } else if (!Type(nullptr)) {
        spec.kind = RefSpec::kInvalid;
      }
    }
    if (spec.kind != RefSpec::kNamed && !EndsSpec(Cur()))
      Recover(spec, line, lineEnd, wanted);
    return spec;
  }
};

// Finds "type" where a statement starts outside braces, so types declared in function bodies are
// not listed. The closing "}" still has depth 1, so a semicolon has to come before the next
// declaration counts.
void ListSpecs(ReferenceFile& file) {
  Parser parser{file.text, file.tokens};
  bool atStart = true;
  auto keep = [&](RefSpec spec) {
    spec.end = parser.at;
    file.specs.push_back(spec);
  };
  while (const RefToken* t = parser.Cur()) {
    if (t->depth > 0) {
      atStart = false;
      ++parser.at;
      continue;
    }
    if (parser.Semi(t)) {
      atStart = true;
      ++parser.at;
      continue;
    }
    if (!(atStart && parser.Word(t, "type"))) {
      atStart = false;
      ++parser.at;
      continue;
    }
    atStart = false;
    ++parser.at;
    if (!parser.Punct(parser.Cur(), "(")) {
      keep(parser.Spec({nullptr, nullptr, nullptr}));
      continue;
    }
    ++parser.at;
    while (const RefToken* member = parser.Cur()) {
      if (parser.Punct(member, ")")) {
        ++parser.at;
        break;
      }
      if (parser.Semi(member)) {
        ++parser.at;
        continue;
      }
      RefSpec spec = parser.Spec({nullptr, nullptr, nullptr});
      bool invalid = spec.kind == RefSpec::kInvalid;
      keep(spec);
      const RefToken* after = parser.Cur();
      if (!after || parser.Semi(after) || parser.Punct(after, ")")) continue;
      // SkipToEnd stops in front of a closer. Without this step an invalid member standing at one
      // would leave the loop on the same token.
      if (invalid && parser.Closer(after)) ++parser.at;
      parser.SkipToEnd();
    }
  }
}

// A struct's fields, as its declaration reads them again.
using Block = utils::StructBlock;

// Bytes from 0x80 up count as part of a name, which keeps UTF-8 letters in one piece without
// decoding them.
bool IsNameByte(char c) {
  return static_cast<unsigned char>(c) >= 0x80 || IsAlnum(c);
}

// Replaces whole words outside literals: with T as "int", "map[T]Tree" becomes "map[int]Tree". It
// works in one pass, so inserted arguments are not replaced again. There must be as many args as
// params, which Resolve checks first.
std::string Substitute(const std::string& text,
                       const std::vector<std::string>& params,
                       const std::vector<std::string>& args) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"' || c == '`') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != c)
        j += c == '"' && text[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, text.size());
      out += text.substr(i, j - i);
      i = j;
    } else if (IsNameByte(c)) {
      size_t j = i;
      while (j < text.size() && IsNameByte(text[j])) ++j;
      std::string word = text.substr(i, j - i);
      auto param = std::find(params.begin(), params.end(), word);
      out += param == params.end() ? word : args[param - params.begin()];
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// Turns type names into blocks of fields and remembers both. A block stays in place once made, as
// Expansion keeps pointers into it.
struct Resolver {
  const ReferenceFile& file;
  std::map<std::string, Block>
      blocks;  // by key: declaration index and arguments
  // Failures are remembered too, so a name that leads nowhere is searched for once.
  std::map<std::string, std::optional<std::string>> resolved;
  // Counts the distinct generic instances made, not the times they are used.
  size_t instances = 0;

  // The block `type` stands for, and its key; nothing when none.
  std::optional<std::string> Resolve(const utils::TypeName& type) {
    std::string name = type.name;
    for (const std::string& arg : type.args) name += "\n" + arg;
    auto known = resolved.find(name);
    if (known != resolved.end()) return known->second;
    return resolved[name] = Resolve(type, 0);
  }

  std::optional<std::string> Resolve(const utils::TypeName& type, int hops) {
    size_t argumentBytes = 0;
    for (const std::string& arg : type.args) argumentBytes += 1 + arg.size();
    if (type.name.empty() || argumentBytes > kMaxArgumentBytes)
      return std::nullopt;
    // This struct is declared in a library, not in the models file, so its fields are given here.
    // The key "gorm" cannot meet a declaration's key, since those begin with a digit.
    if (type.name == "gorm.Model" && type.args.empty()) {
      if (!blocks.contains("gorm")) {
        Block& gorm = blocks["gorm"];
        for (auto [name, kind] : {std::pair{"ID", "uint"},
                                  {"CreatedAt", "time.Time"},
                                  {"UpdatedAt", "time.Time"},
                                  {"DeletedAt", "gorm.DeletedAt"}})
          gorm.fields.push_back({name, kind, {}});
      }
      return "gorm";
    }
    // Other qualified names belong to packages that are not read.
    if (type.name.find('.') != std::string::npos || hops > kMaxNamedHops)
      return std::nullopt;
    // The first struct or named type of that name wins; later duplicates and other kinds are
    // passed over.
    size_t index = 0;
    while (index < file.specs.size() &&
           !(file.specs[index].name == type.name &&
             (file.specs[index].kind == RefSpec::kStruct ||
              file.specs[index].kind == RefSpec::kNamed)))
      ++index;
    if (index == file.specs.size()) return std::nullopt;
    Block block;
    std::vector<std::string> params;
    utils::TypeName target;
    Parser parser{file.text, file.tokens, file.specs[index].begin};
    RefSpec spec = parser.Spec({&block, &params, &target});
    if (params.size() != type.args.size()) return std::nullopt;
    if (spec.kind == RefSpec::kNamed) {
      // Hands the arguments on: for "type Users[T any] Page[T]", the type "Users[int]" leads to
      // "Page[int]".
      for (std::string& arg : target.args)
        arg = Substitute(arg, params, type.args);
      return Resolve(target, hops + 1);
    }
    // The key comes from the declaration at the end of the chain, such as "3" or "3" with "int" on
    // a second line. A struct reached directly and through a named type therefore shares one
    // block, and cycles show up.
    std::string key = std::to_string(index);
    for (const std::string& arg : type.args) key += "\n" + arg;
    if (!type.args.empty() && !blocks.contains(key)) {
      // The limit stops new instances; those already made still resolve.
      if (instances >= kMaxInstances) return std::nullopt;
      ++instances;
    }
    for (entities::Field& field : block.fields)
      field.Type = Substitute(field.Type, params, type.args);
    for (utils::EmbeddedType& embedded : block.embedded)
      for (std::string& arg : embedded.type.args)
        arg = Substitute(arg, params, type.args);
    // Leaves an existing block untouched, so pointers into it stay valid.
    blocks.try_emplace(key, std::move(block));
    return key;
  }
};

struct Leveled {
  entities::Field field;
  size_t level;  // embedded types on the way to it
};

// Every field of a block, each embedded type expanded along every chain
// that does not come back to a struct already on it.
struct Expansion {
  Resolver& resolver;
  // The keys from the model down to the block being expanded.
  std::vector<std::string> chain;
  std::vector<Leveled> fields;
  size_t steps = 0;
  // Where each embedded type leads, once: a type met along many chains
  // would otherwise build its key again at every step.
  std::map<const utils::EmbeddedType*, std::optional<std::string>> targets;

  // Adds the block's fields in the order written, with flags from the embeddings around it added
  // to their metadata. False means too many steps: the result is then unusable, and the chain is
  // not unwound.
  bool Expand(const std::string& key, size_t level,
              const std::vector<entities::Metadata>& flags) {
    // A map keeps its elements in place as Resolve adds blocks.
    const Block& block = resolver.blocks.at(key);
    size_t next = 0;  // the next of the block's fields
    // Copies the fields that stand before an embedded type: with embedded.at at 2, fields 0 and 1
    // go in before those of the embedded type.
    auto takeFields = [&](size_t end) {
      for (; next < end; ++next) {
        entities::Field field = block.fields[next];
        field.Medatada.Append(flags.begin(), flags.end());
        fields.push_back({field, level});
      }
    };
    for (const utils::EmbeddedType& embedded : block.embedded) {
      if (++steps > kMaxSteps) return false;
      takeFields(embedded.at);
      std::vector<entities::Metadata> inner;
      for (const entities::Metadata& tagEntry : embedded.metadata)
        if (tagEntry.Name == "hidden" || tagEntry.Name == "readonly")
          inner.push_back(tagEntry);
      // The nearest embedding's flags come first, then those from further out.
      inner.insert(inner.end(), flags.begin(), flags.end());
      auto [known, first] = targets.try_emplace(&embedded);
      if (first) known->second = resolver.Resolve(embedded.type);
      const std::optional<std::string>& target = known->second;
      // Skips a type with no block and one already on the chain. If A embeds B and B embeds A, the
      // second A is dropped here.
      if (!target ||
          std::find(chain.begin(), chain.end(), *target) != chain.end())
        continue;
      chain.push_back(*target);
      if (!Expand(*target, level + 1, inner)) return false;
      chain.pop_back();
    }
    // The remaining fields are counted before they are copied, so the limit is met before the work
    // is done.
    steps += block.fields.size() - next;
    if (steps > kMaxSteps) return false;
    takeFields(block.fields.size());
    return true;
  }
};

}  // namespace

std::optional<ReferenceFile> ReadReference(std::string_view text) {
  for (std::string_view rest = text; !rest.empty();) {
    size_t feed = rest.find('\n');
    if (std::min(feed, rest.size()) > kMaxLine) return std::nullopt;
    if (feed == std::string_view::npos) break;
    rest.remove_prefix(feed + 1);
  }
  ReferenceFile file;
  file.text = text;
  file.tokens = Tokenize(file.text);
  ListSpecs(file);
  return file;
}

// In the order of declaration, with repeated names kept.
std::vector<std::string> ReferenceListing(const ReferenceFile& file) {
  std::vector<std::string> names;
  for (const RefSpec& spec : file.specs)
    if (spec.kind == RefSpec::kStruct) names.push_back(spec.listedName);
  return names;
}

std::optional<std::vector<entities::Field>> ReferenceFields(
    const ReferenceFile& file, std::string_view structName) {
  size_t model = 0;
  while (model < file.specs.size() &&
         !(file.specs[model].kind == RefSpec::kStruct &&
           file.specs[model].listedName == structName))
    ++model;
  // Fatal must not return, as the index is past the end of the list here.
  if (model == file.specs.size())
    utils::Fatal("Failed to find struct: " + utils::ShownName(structName));
  Resolver resolver{file, {}, {}, 0};
  // Keyed as the model's own identifier would resolve to it.
  const std::string key = std::to_string(model);
  // The model's own block is stored before anything is resolved, so a type that leads back to the
  // model finds this block.
  Block& own = resolver.blocks[key];
  Parser parser{file.text, file.tokens, file.specs[model].begin};
  // The parameters are not asked for, so a generic model's field types keep names such as T.
  parser.Spec({&own, nullptr, nullptr});

  // The blocks met a level of embedding at a time, each level in line
  // order; the first with a broken tag ends the run.
  std::set<std::string> seen = {key};
  std::vector<std::string> level = {key};
  while (!level.empty()) {
    std::vector<std::string> next;
    for (const std::string& at : level) {
      const Block& block = resolver.blocks.at(at);
      // Checked for the blocks reached from the model, even where their fields would lose to
      // shallower ones. It comes before Expand, so a broken tag is reported even if the expansion
      // would give up.
      if (!block.tagError.empty())
        utils::Fatal("failed to parse struct tag: " +
                     std::string(block.tagError));
      std::vector<utils::EmbeddedType> embeddedTypes = block.embedded;
      for (const utils::EmbeddedType& embedded : embeddedTypes) {
        std::optional<std::string> target = resolver.Resolve(embedded.type);
        // A block met before is not queued again, which also ends cycles.
        if (target && seen.insert(*target).second) next.push_back(*target);
      }
    }
    level = std::move(next);
  }

  Expansion expansion{resolver, {key}, {}, 0, {}};
  // Nothing means that the chains were too many to walk, not that the model has no fields.
  if (!expansion.Expand(key, 0, {})) return std::nullopt;
  // Of the fields of one name, the first of the least deep.
  std::map<std::string, size_t> least;
  // Takes a pass of its own, because a shallower field may come after a deeper one: with ID at
  // level 2 and then at level 0, the least is 0 and the first ID must go.
  for (const Leveled& leveled : expansion.fields) {
    auto [at, added] = least.emplace(leveled.field.Name, leveled.level);
    if (!added) at->second = std::min(at->second, leveled.level);
  }
  std::vector<entities::Field> fields;
  std::set<std::string> kept;
  for (const Leveled& leveled : expansion.fields)
    if (leveled.level == least[leveled.field.Name] &&
        kept.insert(leveled.field.Name).second)
      fields.push_back(leveled.field);
  return fields;
}

}  // namespace fuzz
