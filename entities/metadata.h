#pragma once
// One entry of a field's ui tag: `hidden`, `label=Full name`, `field=[a;b]`.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace entities {

struct Metadata {
  std::string Name;                 // lower-cased, trimmed; may be empty
  std::vector<std::string> Values;  // trimmed, case kept
};

/// A field's tag entries, in written order. The fields of one line of
/// several names share one list, which is copied only when one of them
/// changes, so a line of many names and many entries costs the line's size,
/// not names times entries.
class Entries {
 public:
  Entries() = default;
  Entries(std::vector<Metadata> entries)  // NOLINT: a list of entries is one
      : entries_(std::make_shared<std::vector<Metadata>>(std::move(entries))) {}
  // Written as the list it replaced: {{"hidden", {}}, {"label", {"Name"}}}.
  Entries(std::initializer_list<Metadata> entries)
      : Entries(std::vector<Metadata>(entries)) {}

  const std::vector<Metadata>& All() const {
    static const std::vector<Metadata> none;
    return entries_ ? *entries_ : none;
  }
  auto begin() const { return All().begin(); }
  auto end() const { return All().end(); }
  size_t size() const { return All().size(); }
  bool empty() const { return All().empty(); }

  /// Appends [first, last) to this field's entries alone: a list shared
  /// with another field is copied first.
  template <typename It>
  void Append(It first, It last) {
    if (first == last) return;
    if (!entries_)
      entries_ = std::make_shared<std::vector<Metadata>>();
    else if (entries_.use_count() > 1)
      entries_ = std::make_shared<std::vector<Metadata>>(*entries_);
    entries_->insert(entries_->end(), first, last);
  }

 private:
  std::shared_ptr<std::vector<Metadata>> entries_;
};

/// Makes the record of one comma-separated piece of a ui tag value, trimmed
/// first. A bare name has no values. Otherwise the name is the text before
/// the first "=", and the byte right after it picks the form: "[" the list
/// form, one value per ";" piece of the text up to the last byte (which is
/// dropped as the closing bracket), so `field=[]` and `x=[` give one empty
/// value; anything else the value form, the whole rest as one value, so
/// `label=` gives one empty value. Never fails.
Metadata NewMetadata(std::string_view tag);

}  // namespace entities
