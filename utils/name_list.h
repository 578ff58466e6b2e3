#pragma once
// A list of names held end to end in one text: a listing of a hundred
// thousand structs costs a few allocations, not one a name, and the form
// that shows them reads them from one run of memory.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

class NameList {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator(const NameList* list, size_t at) : list_(list), at_(at) {}
    std::string_view operator*() const { return (*list_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const NameList* list_;
    size_t at_;
  };

  void Add(std::string_view name) {
    text_.insert(text_.end(), name.begin(), name.end());
    ends_.push_back(text_.size());
  }

  /// Room for `names` names of `bytes` bytes in all, backed by huge pages
  /// where the system allows (room reserved but never filled costs
  /// nothing).
  void Reserve(size_t names, size_t bytes);

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  size_t TextSize() const { return text_.size(); }

  /// Valid until the next Add; a move keeps it valid, as the text stays
  /// where it is.
  std::string_view operator[](size_t i) const {
    size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_.data() + begin, ends_[i] - begin);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }

  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size()); }

 private:
  std::vector<char> text_;    // the names, one after the other
  std::vector<size_t> ends_;  // where each ends in text_
};

}  // namespace utils
