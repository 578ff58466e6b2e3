#pragma once
// One entry of a field's ui tag: `hidden`, `label=Full name`, `field=[a;b]`.

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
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
/// not names times entries; a list is one allocation.
class Entries {
 public:
  Entries() = default;
  Entries(std::shared_ptr<const Metadata[]> entries, size_t count)
      : entries_(std::move(entries)), count_(count) {}
  Entries(const std::vector<Metadata>& entries)  // NOLINT: a list is one
      : Entries(Copied(entries.begin(), entries.end(), {})) {}
  // Written as the list it replaced: {{"hidden", {}}, {"label", {"Name"}}}.
  Entries(std::initializer_list<Metadata> entries)
      : Entries(Copied(entries.begin(), entries.end(), {})) {}

  std::span<const Metadata> All() const { return {entries_.get(), count_}; }
  const Metadata* begin() const { return entries_.get(); }
  const Metadata* end() const { return entries_.get() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  /// Appends [first, last) to this field's entries alone: the list is
  /// copied first, as another field may share it.
  template <typename It>
  void Append(It first, It last) {
    if (first != last) *this = Copied(first, last, All());
  }

 private:
  // `before`, then [first, last), as a new list.
  template <typename It>
  static Entries Copied(It first, It last, std::span<const Metadata> before) {
    size_t count =
        before.size() + static_cast<size_t>(std::distance(first, last));
    if (count == 0) return {};
    std::shared_ptr<Metadata[]> list = std::make_shared<Metadata[]>(count);
    std::copy(first, last, std::copy(before.begin(), before.end(), list.get()));
    return Entries(std::move(list), count);
  }

  std::shared_ptr<const Metadata[]> entries_;
  size_t count_ = 0;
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
