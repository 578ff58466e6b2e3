#include "fuzz/reference.h"

#include <algorithm>
#include <cstdint>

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
    file.declared.push_back(ReferenceDeclaredName(line));
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  return file;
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
  if (at == file.lines.size()) return fields;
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
    balance += Balance(trimmed);
    fields.insert(fields.end(), split.Fields.begin(), split.Fields.end());
  }
  return fields;
}

}  // namespace fuzz
