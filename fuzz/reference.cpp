#include "fuzz/reference.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "utils/failure.h"
#include "utils/shown_name.h"
#include "utils/split_struct_field.h"
#include "utils/unicode.h"

namespace fuzz {
namespace {

constexpr size_t kMaxLine = 65535;

int64_t Balance(std::string_view line) {
  return std::count(line.begin(), line.end(), '{') -
         std::count(line.begin(), line.end(), '}');
}

// The position of `needle` in `text`. Not string_view::find, whose memcmp
// libFuzzer intercepts and records for every line of the plain reading.
size_t Find(std::string_view text, std::string_view needle) {
  auto at = std::search(text.begin(), text.end(), needle.begin(), needle.end());
  return at == text.end() ? std::string_view::npos
                          : static_cast<size_t>(at - text.begin());
}

}  // namespace

std::optional<ReferenceFile> ReadReference(std::string_view text) {
  ReferenceFile file;
  while (!text.empty()) {
    size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    if (line.size() > kMaxLine) return std::nullopt;
    if (feed != std::string_view::npos && line.ends_with('\r'))
      line.remove_suffix(1);
    file.lines.push_back(line);
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  file.declared = ReferenceDeclarations(file.lines);
  return file;
}

std::vector<std::optional<std::string_view>> ReferenceDeclarations(
    const std::vector<std::string_view>& lines) {
  std::vector<std::optional<std::string_view>> declared;
  bool inGroup = false;
  int64_t balance = 0;
  for (std::string_view line : lines) {
    // Trimmed only where it decides, since a line may be 64 KiB of blanks.
    std::optional<std::string_view> name;
    if (!inGroup) {
      name = ReferenceDeclaredName(line);
      if (!name && Find(line, "type (") != std::string_view::npos &&
          utils::Trim(line).substr(0, 6) == "type (") {
        inGroup = true;
        balance = 0;
      }
      declared.push_back(name);
      continue;
    }
    if (balance == 0) {
      std::string_view trimmed = utils::Trim(line);
      if (trimmed.substr(0, 1) == ")") {
        inGroup = false;
        declared.push_back(std::nullopt);
        continue;
      }
      size_t structWord = Find(line, " struct");
      if (structWord != std::string_view::npos &&
          trimmed.substr(0, 2) != "//") {
        std::string_view before = utils::Trim(line.substr(0, structWord));
        if (!before.empty()) name = before;
      }
    }
    balance += Balance(line);
    if (balance < 0) balance = 0;
    declared.push_back(name);
  }
  return declared;
}

std::vector<std::string> ReferenceFieldWords(std::string_view trimmed) {
  size_t comment = Find(trimmed, "//");
  size_t backtick = trimmed.find('`');
  std::string_view before =
      utils::Trim(comment < backtick ? trimmed : trimmed.substr(0, backtick));
  std::vector<std::string> words;
  std::string word;
  for (char c : std::string(before) + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (words.size() < 2) return {};
  if (words[0].find(',') == std::string::npos)
    return {words[0] + "|" + words[1]};
  // Names gather while each word ends in a comma; pieces between commas.
  std::vector<std::string> names;
  std::string piece;
  size_t at = 0;
  for (bool more = true; more && at < words.size(); ++at) {
    more = words[at].back() == ',';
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
  if (at >= words.size() || words[at].substr(0, 2) == "//") return {};
  std::vector<std::string> fields;
  for (const std::string& name : names)
    fields.push_back(name + "|" + words[at]);
  return fields;
}

std::optional<std::string_view> ReferenceDeclaredName(std::string_view line) {
  size_t type = Find(line, "type ");
  size_t structWord = Find(line, " struct");
  if (type == std::string_view::npos || structWord == std::string_view::npos ||
      structWord < type + 5 || utils::Trim(line).starts_with("//"))
    return std::nullopt;
  std::string_view name =
      utils::Trim(line.substr(type + 5, structWord - type - 5));
  if (name.empty()) return std::nullopt;
  return name;
}

std::vector<std::string> ReferenceListing(const ReferenceFile& file) {
  std::vector<std::string> names;
  for (const std::optional<std::string_view>& name : file.declared)
    if (name) names.emplace_back(*name);
  return names;
}

std::vector<entities::Field> ReferenceFields(const ReferenceFile& file,
                                             std::string_view structName) {
  std::vector<entities::Field> fields;
  size_t at =
      std::find(file.declared.begin(), file.declared.end(), structName) -
      file.declared.begin();
  if (at == file.lines.size())
    utils::Fatal("Failed to find struct: " + utils::ShownName(structName));
  for (int64_t balance = Balance(file.lines[at++]);
       balance > 0 && at < file.lines.size(); ++at) {
    std::string_view trimmed = utils::Trim(file.lines[at]);
    if (trimmed.empty() || trimmed.starts_with("//")) continue;
    if (balance >= 2 || trimmed.front() == '}') {
      balance += Balance(trimmed);
      continue;
    }
    utils::SplitField split = utils::SplitStructField(trimmed);
    if (!split.Error.empty()) break;
    if (!ReferenceDeclaredName(trimmed)) {
      std::vector<std::string> words;
      for (const entities::Field& field : split.Fields)
        words.push_back(field.Name + "|" + field.Type);
      if (words != ReferenceFieldWords(trimmed))
        throw FieldWordsDiffer{std::string(trimmed)};
    }
    balance += Balance(trimmed);
    fields.insert(fields.end(), split.Fields.begin(), split.Fields.end());
  }
  return fields;
}

}  // namespace fuzz
