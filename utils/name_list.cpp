/*
 * Reserves both vectors first, so that the huge page advice covers the unfilled tails of their
 * grown buffers.
 */
#include "utils/name_list.h"

#include "utils/platform.h"

namespace utils {

void NameList::Reserve(size_t names, size_t bytes) {
  ends_.reserve(names);
  text_.reserve(bytes);
  AdviseHugePages(ends_.data() + ends_.size(), ends_.data() + ends_.capacity());
  AdviseHugePages(text_.data() + text_.size(), text_.data() + text_.capacity());
}

}  // namespace utils
