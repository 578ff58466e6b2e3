/*
 * Turns a text into line views, then records the lexer state at each line's start, then the struct
 * each line declares; the three vectors share one index, and the later steps rely on it.
 * ReferenceFields follows the embedded names from one struct, reading the blocks breadth first
 * into a map, then expands that map depth first and keeps the shallowest field of each name. Along
 * the way ReadFieldLine compares SplitStructField with ReferenceFieldWords and throws where they
 * disagree. The line views point into the caller's text, which has to outlive the ReferenceFile.
 */
#include "fuzz/reference.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "utils/failure.h"
#include "utils/go_identifier.h"
#include "utils/shown_name.h"
#include "utils/split_struct_field.h"
#include "utils/unicode.h"

namespace fuzz {
namespace {

constexpr size_t kMaxLine = 65535;
// Field lines met while walking every chain of embedded types: a file whose
// structs each embed two others takes 2^depth of them.
constexpr size_t kMaxSteps = 200000;

// The position of `needle` in `text`. Not string_view::find, whose memcmp
// libFuzzer intercepts and records for every line of the plain reading.
size_t Find(std::string_view text, std::string_view needle) {
  auto at = std::search(text.begin(), text.end(), needle.begin(), needle.end());
  return at == text.end() ? std::string_view::npos
                          : static_cast<size_t>(at - text.begin());
}

bool Begins(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsFieldName(const std::string& name) {
  return name != "__proto__" && utils::IsGoIdentifier(name);
}

// The bound of 5 stops the blank that ends "type " from also starting " struct": "type struct"
// finds it at 4 and is refused, while "type A struct" finds it at 6.
bool IsDeclarationLine(std::string_view trimmed) {
  size_t structWord = Find(trimmed, " struct");
  return Begins(trimmed, "type ") && structWord != std::string_view::npos &&
         structWord >= 5;
}

// An optional "*", then an identifier or two joined by one ".".
std::optional<std::string> EmbeddedName(std::string word) {
  // One star at most comes off, so "**T" leaves "*T", which is no identifier. Only the first dot
  // splits, so "a.b.c" fails on its second half "b.c".
  if (Begins(word, "*")) word.erase(0, 1);
  size_t dot = word.find('.');
  bool named = dot == std::string::npos
                   ? utils::IsGoIdentifier(word)
                   : utils::IsGoIdentifier(word.substr(0, dot)) &&
                         utils::IsGoIdentifier(word.substr(dot + 1));
  if (!named) return std::nullopt;
  return word;
}

// The outcomes of a block's lines that give fields or embed a type.
using Block = std::vector<utils::SplitField>;

// What the trimmed field line `trimmed` gives, held against
// ReferenceFieldWords; false when it ends the block, as a line of one byte
// that names no type to embed does.
bool ReadFieldLine(std::string_view trimmed, Block& block) {
  utils::SplitField split = utils::SplitStructField(trimmed);
  bool ends = trimmed.size() < 2 && !utils::IsGoIdentifier(trimmed);
  // An error is expected exactly when the line ends the block. The two sides must agree before the
  // words are compared, since a line that ends the block has no words to hold.
  if (ends != !split.error.empty())
    throw FieldWordsDiffer{std::string(trimmed)};
  if (ends) return false;
  std::vector<std::string> words;
  for (const entities::Field& field : split.fields)
    words.push_back(field.Name + "|" + field.Type);
  if (split.embedded) words.push_back("embeds " + split.embedded->name);
  // The comparison is by order as well as content: fields as listed, then the embedded type.
  if (words != ReferenceFieldWords(trimmed))
    throw FieldWordsDiffer{std::string(trimmed)};
  // A line that yields nothing is not stored, yet returns true, so the block goes on after it.
  if (!words.empty()) block.push_back(std::move(split));
  return true;
}

// The pieces of a one-line body: cut at each ";" in code at depth 0.
std::vector<std::string> Pieces(std::string_view body) {
  // Starting with one empty piece keeps back() valid; an empty body thus gives one empty piece,
  // which ReadBlock skips.
  std::vector<std::string> pieces(1);
  long depth = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    // Literals are copied whole so that a ";" or brace inside a tag neither cuts nor nests.
    // Backslashes escape only outside backticks. An unclosed literal runs to the end, where substr
    // clamps the length.
    if (c == '"' || c == '\'' || c == '`') {
      size_t from = i;
      for (++i; i < body.size() && body[i] != c; ++i)
        if (c != '`' && body[i] == '\\') ++i;
      pieces.back() += body.substr(from, i + 1 - from);
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && depth > 0) --depth;
    // For "A int; B struct { C int; D int }; E int" the semicolon after "C int" is at depth 1 and
    // stays, so three pieces result.
    if (c == ';' && depth == 0) {
      pieces.emplace_back();
      continue;
    }
    pieces.back() += c;
  }
  return pieces;
}

// The block of the declaration on line `at`.
Block ReadBlock(const ReferenceFile& file, size_t at) {
  // The line `at` must hold a declaration, as the optional is read unchecked. An empty body, from
  // "struct {}", still counts as a body, so the lines below are not read for it.
  Block block;
  if (const std::optional<std::string>& body = file.declared[at]->body) {
    for (const std::string& piece : Pieces(*body)) {
      std::string_view trimmed = utils::Trim(piece);
      if (!trimmed.empty()) ReadFieldLine(trimmed, block);
    }
    return block;
  }
  // The walk stops at the first line that starts back at depth 0. When the declaration opens no
  // brace on its own line, that is the very next line and the block is empty.
  for (size_t k = at + 1; k < file.lines.size() && file.starts[k].depth > 0;
       ++k) {
    const LineStart& start = file.starts[k];
    if (start.inRaw || start.depth >= 2) continue;
    std::string text = ReferenceWithoutComments(file.lines[k], start);
    std::string_view trimmed = utils::Trim(text);
    if (trimmed.empty() || trimmed[0] == '}') continue;
    if (!ReadFieldLine(trimmed, block)) break;
  }
  return block;
}

struct Leveled {
  entities::Field field;
  size_t level;  // embedded types on the way to it
};

// Every field of a block, each embedded type expanded along every chain
// that does not come back to a struct already on it.
struct Expansion {
  const std::map<std::string, Block>& blocks;
  std::vector<std::string> chain;
  std::vector<Leveled> fields;
  size_t steps = 0;

  // Walks depth first, adding fields in the order met. `flags` holds the hidden and readonly
  // entries gathered from the embeddings above, and passes down to every field below. On false the
  // chain is left as it stood, so the expansion can't be used further.
  bool Expand(const Block& block, size_t level,
              const std::vector<entities::Metadata>& flags) {
    for (const utils::SplitField& entry : block) {
      if (++steps > kMaxSteps) return false;
      // Taken by value: the same block may be expanded again along another chain with other flags,
      // so the stored one must stay unchanged.
      for (entities::Field field : entry.fields) {
        field.Medatada.insert(field.Medatada.end(), flags.begin(), flags.end());
        fields.push_back({field, level});
      }
      if (!entry.embedded) continue;
      std::vector<entities::Metadata> inner;
      for (const entities::Metadata& tagEntry : entry.embedded->metadata)
        if (tagEntry.Name == "hidden" || tagEntry.Name == "readonly")
          inner.push_back(tagEntry);
      inner.insert(inner.end(), flags.begin(), flags.end());
      const std::string& type = entry.embedded->name;
      // The four fields of this library type are built in, since its dotted name is never looked
      // up among the file's declarations by ReferenceFields.
      if (type == "gorm.Model") {
        fields.push_back({{"ID", "uint", inner}, level + 1});
        fields.push_back({{"CreatedAt", "time.Time", inner}, level + 1});
        fields.push_back({{"UpdatedAt", "time.Time", inner}, level + 1});
        fields.push_back({{"DeletedAt", "gorm.DeletedAt", inner}, level + 1});
        continue;
      }
      auto found = blocks.find(type);
      // Only names on the current chain are barred. If A embeds B and B embeds A, the second A is
      // skipped, but a type reached through both B and C is expanded twice.
      if (found == blocks.end() ||
          std::find(chain.begin(), chain.end(), type) != chain.end())
        continue;
      chain.push_back(type);
      if (!Expand(found->second, level + 1, inner)) return false;
      chain.pop_back();
    }
    return true;
  }
};

}  // namespace

std::optional<ReferenceFile> ReadReference(std::string_view text) {
  ReferenceFile file;
  while (!text.empty()) {
    size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    if (line.size() > kMaxLine) return std::nullopt;
    // Only a line feed makes the carriage return part of the line ending; a last line without one
    // keeps it.
    if (feed != std::string_view::npos && line.ends_with('\r'))
      line.remove_suffix(1);
    file.lines.push_back(line);
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  // The declarations need the line starts, so the order of these two calls is fixed.
  file.starts = ReferenceLineStarts(file.lines);
  file.declared = ReferenceDeclarations(file.lines, file.starts);
  return file;
}

std::vector<LineStart> ReferenceLineStarts(
    const std::vector<std::string_view>& lines) {
  enum { kCode, kComment, kRaw } mode = kCode;
  long depth = 0;
  std::vector<LineStart> starts;
  for (std::string_view line : lines) {
    // Pushed before the line is lexed, so the entry describes the state that earlier lines left.
    // Comments and raw strings carry over in `mode`; quoted literals do not.
    starts.push_back({mode == kCode, mode == kRaw, depth});
    size_t i = 0;
    while (i < line.size()) {
      char c = line[i];
      char next = i + 1 < line.size() ? line[i + 1] : '\0';
      if (mode == kComment) {
        if (c == '*' && next == '/') {
          mode = kCode;
          ++i;
        }
        ++i;
      } else if (mode == kRaw) {
        if (c == '`') mode = kCode;
        ++i;
      } else if (c == '/' && next == '/') {
        break;
      } else if (c == '/' && next == '*') {
        mode = kComment;
        i += 2;
      } else if (c == '`') {
        mode = kRaw;
        ++i;
      } else if (c == '"' || c == '\'') {
        for (++i; i < line.size() && line[i] != c; ++i)
          if (line[i] == '\\') ++i;
        ++i;
      } else {
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        ++i;
      }
    }
  }
  starts.push_back({mode == kCode, mode == kRaw, depth});
  return starts;
}

std::string ReferenceWithoutComments(std::string_view line,
                                     const LineStart& start) {
  std::string kept;
  size_t i = 0;
  if (!start.inCode && !start.inRaw) {
    size_t close = Find(line, "*/");
    if (close == std::string_view::npos) return kept;
    i = close + 2;
  } else if (start.inRaw) {
    for (; i < line.size() && line[i] != '`'; ++i) kept += line[i];
    if (i == line.size()) return kept;
    kept += line[i++];
  }
  while (i < line.size()) {
    char c = line[i];
    char next = i + 1 < line.size() ? line[i + 1] : '\0';
    if (c == '/' && next == '/') {
      kept += ' ';
      break;
    }
    if (c == '/' && next == '*') {
      size_t close = Find(line.substr(i + 2), "*/");
      if (close == std::string_view::npos) break;
      kept += ' ';
      i += 2 + close + 2;
      continue;
    }
    if (c == '"' || c == '\'' || c == '`') {
      size_t from = i;
      for (++i; i < line.size() && line[i] != c; ++i)
        if (c != '`' && line[i] == '\\') ++i;
      kept += line.substr(from, i + 1 - from);
      ++i;
      continue;
    }
    kept += c;
    ++i;
  }
  return kept;
}

namespace {

// The text between the first "{" in code at or after `from` in `text`, a
// line without comments that begins in code, and its matching "}".
std::optional<std::string> Braced(std::string_view text, size_t from) {
  size_t open = std::string_view::npos;
  long depth = 0;
  // Scans from the start of the text, not from `from`, so that quotes pair up correctly; braces
  // before `from` are then ignored.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"' || c == '\'' || c == '`') {
      for (++i; i < text.size() && text[i] != c; ++i)
        if (c != '`' && text[i] == '\\') ++i;
      continue;
    }
    if (i < from) continue;
    if (open == std::string_view::npos) {
      if (c == '{') open = i, depth = 1;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      // In "type A struct { B int }" the braces are at 14 and 22, so the 7 bytes " B int " are
      // returned.
      return std::string(text.substr(open + 1, i - open - 1));
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::optional<Declared>> ReferenceDeclarations(
    const std::vector<std::string_view>& lines,
    const std::vector<LineStart>& starts) {
  std::vector<std::optional<Declared>> declared;
  bool inGroup = false;
  for (size_t k = 0; k < lines.size(); ++k) {
    // The slot is added before any test, so every skipped line still has one and the indexes match
    // those of `lines`.
    declared.emplace_back();
    // Parentheses don't count toward depth, so the members of a type group also start at 0, while
    // struct bodies are passed over and a ")" in them can't close the group.
    if (!starts[k].inCode || starts[k].depth != 0) continue;
    // Trimmed only where it decides, since a line may be 64 KiB of blanks.
    std::string text = lines[k].find('/') == std::string_view::npos
                           ? std::string(lines[k])
                           : ReferenceWithoutComments(lines[k], starts[k]);
    if (!inGroup && Find(text, "type ") == std::string_view::npos) continue;
    if (inGroup && Find(text, " struct") == std::string_view::npos &&
        text.find(')') == std::string::npos)
      continue;
    std::string_view trimmed = utils::Trim(text);
    // Braced works on `text`, but the search below is in `trimmed`, so the cut blanks are added
    // back: for "  type A struct {" it is 2 + 6 + 7 = 15, just after "struct".
    size_t offset = static_cast<size_t>(trimmed.data() - text.data());
    std::string_view name;
    size_t afterStruct = 0;
    if (!inGroup) {
      size_t structWord = Find(trimmed, " struct");
      if (Begins(trimmed, "type ") && structWord != std::string_view::npos &&
          structWord >= 5) {
        name = utils::Trim(trimmed.substr(5, structWord - 5));
        afterStruct = offset + structWord + 7;
      }
      if (name.empty() && Begins(trimmed, "type (")) inGroup = true;
    } else if (Begins(trimmed, ")")) {
      inGroup = false;
    } else {
      size_t structWord = Find(text, " struct");
      if (structWord == std::string_view::npos) continue;
      name = utils::Trim(std::string_view(text).substr(0, structWord));
      afterStruct = structWord + 7;
    }
    if (!name.empty())
      declared.back() = Declared{std::string(name), Braced(text, afterStruct)};
  }
  return declared;
}

std::vector<std::string> ReferenceFieldWords(std::string_view trimmed) {
  if (IsDeclarationLine(trimmed)) return {};
  // A backtick after "//" is part of the comment and starts no tag, so the text is then kept whole
  // and the comment's words are dealt with below. With neither present, the substr to npos also
  // keeps everything.
  size_t comment = Find(trimmed, "//");
  size_t backtick = trimmed.find('`');
  std::string_view before =
      utils::Trim(comment < backtick ? trimmed : trimmed.substr(0, backtick));
  std::vector<std::string> words;
  std::string word;
  // The added blank flushes the last word.
  for (char c : std::string(before) + " ") {
    if (c != ' ' && c != '\t') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (words.empty()) return {};
  if (words.size() == 1 || Begins(words[1], "//")) {
    std::optional<std::string> embedded = EmbeddedName(words[0]);
    if (!embedded) return {};
    return {"embeds " + *embedded};
  }
  if (words[0].find(',') == std::string::npos && words[1][0] != ',') {
    if (!IsFieldName(words[0])) return {};
    return {words[0] + "|" + words[1]};
  }
  // Names gather while a word ends in a comma or the next begins with one;
  // pieces between commas.
  std::vector<std::string> names;
  std::string piece;
  size_t at = 0;
  // With "A , B string" the words "A" and "," ask for more and "B" does not, leaving `at` on
  // "string", the type shared by both names. "A, B" runs out of words and gives nothing.
  for (bool more = true; more && at < words.size(); ++at) {
    more = words[at].back() == ',' ||
           (at + 1 < words.size() && words[at + 1][0] == ',');
    for (char c : words[at]) {
      if (c != ',') {
        piece += c;
      } else if (!piece.empty()) {
        names.push_back(piece);
        piece.clear();
      }
    }
  }
  if (!piece.empty()) names.push_back(piece);
  if (at >= words.size() || Begins(words[at], "//")) return {};
  std::vector<std::string> fields;
  // Each name is judged alone: "A, 1b, C int" still gives A and C.
  for (const std::string& name : names)
    if (IsFieldName(name)) fields.push_back(name + "|" + words[at]);
  return fields;
}

std::vector<std::string> ReferenceListing(const ReferenceFile& file) {
  std::vector<std::string> names;
  for (const std::optional<Declared>& declared : file.declared)
    if (declared) names.push_back(declared->name);
  return names;
}

std::optional<std::vector<entities::Field>> ReferenceFields(
    const ReferenceFile& file, std::string_view structName) {
  // The first declaration of each name.
  std::map<std::string, size_t, std::less<>> declarations;
  // emplace keeps the first entry, so a later declaration of the same name has no effect here,
  // though ReferenceListing lists both.
  for (size_t k = 0; k < file.declared.size(); ++k)
    if (file.declared[k]) declarations.emplace(file.declared[k]->name, k);
  auto model = declarations.find(structName);
  if (model == declarations.end())
    utils::Fatal("Failed to find struct: " + utils::ShownName(structName));

  // Every block the model may need, read a level of embedding at a time.
  std::map<std::string, Block> blocks;
  std::set<std::string, std::less<>> seen = {std::string(structName)};
  std::vector<size_t> level = {model->second};
  while (!level.empty()) {
    // Types are found in the order they are embedded; sorting the line indexes makes the reads
    // follow the file, which decides which bad field line throws first.
    std::sort(level.begin(), level.end());
    std::vector<size_t> next;
    for (size_t at : level) {
      const Block& block = blocks[file.declared[at]->name] =
          ReadBlock(file, at);
      for (const utils::SplitField& entry : block) {
        if (!entry.embedded) continue;
        const std::string& type = entry.embedded->name;
        // Marked as seen before the lookup, so each block is read once and mutual embedding ends
        // the loop.
        if (type.find('.') != std::string::npos || !seen.insert(type).second)
          continue;
        auto declaration = declarations.find(type);
        if (declaration != declarations.end())
          next.push_back(declaration->second);
      }
    }
    level = std::move(next);
  }

  Expansion expansion{blocks, {std::string(structName)}, {}, 0};
  if (!expansion.Expand(blocks[std::string(structName)], 0, {}))
    return std::nullopt;
  // Of the fields of one name, the first of the least deep.
  std::map<std::string, size_t> least;
  // A full pass comes first because depth-first order can meet a deep field before a shallow one:
  // a struct that embeds Base with an ID, then declares its own ID, records level 1 and lowers it
  // to 0.
  for (const Leveled& leveled : expansion.fields) {
    auto [at, added] = least.emplace(leveled.field.Name, leveled.level);
    if (!added) at->second = std::min(at->second, leveled.level);
  }
  std::vector<entities::Field> fields;
  std::set<std::string> kept;
  // Keeps the order of the expansion; between fields of equal depth `kept` lets the first one
  // through.
  for (const Leveled& leveled : expansion.fields)
    if (leveled.level == least[leveled.field.Name] &&
        kept.insert(leveled.field.Name).second)
      fields.push_back(leveled.field);
  return fields;
}

}  // namespace fuzz
