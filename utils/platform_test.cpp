#include "utils/platform.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace utils {
namespace {

TEST(FindLastByte, GivesTheLastOccurrenceWithinTheRange) {
  struct Case {
    std::string_view text;
    size_t size;  // of the range searched, from the start of `text`
    char byte;
    std::ptrdiff_t at;  // -1: none
  };
  const Case cases[] = {
      {"", 0, '\n', -1},
      {"abc", 3, '\n', -1},
      {"\n", 1, '\n', 0},
      {"a\nb\nc", 5, '\n', 3},
      {"a\nb\nc", 3, '\n', 1},  // the feed after the range is not seen
      {"\nabc\n", 4, '\n', 0},  // nor the last byte outside it
      {"a\xff"
       "b\xff",
       4, '\xff', 3},  // a byte above 0x7f
      {"x\0y", 3, '\0', 1},
  };
  for (const Case& c : cases) {
    const char* found = FindLastByte(c.text.data(), c.size, c.byte);
    EXPECT_EQ(found == nullptr ? -1 : found - c.text.data(), c.at)
        << "in \"" << c.text << "\" up to " << c.size;
  }
}

// The VmFlags line of the mapping that holds `address`, from
// /proc/self/smaps ("VmFlags: rd wr mr mw me ac hg", hg for huge pages
// advised); empty when there is none.
std::string VmFlagsOf(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool holds = false;
  for (std::string line; std::getline(smaps, line);) {
    // A mapping's first line starts with its range in lower-case hex, its
    // fields with a capital.
    unsigned long long first = 0, last = 0;
    if (!line.empty() && !std::isupper(static_cast<unsigned char>(line[0])) &&
        std::sscanf(line.c_str(), "%llx-%llx", &first, &last) == 2)
      holds = first <= at && at < last;
    if (holds && line.starts_with("VmFlags:")) return line;
  }
  return "";
}

// On Linux the advice reaches the kernel for the whole pages of the range;
// elsewhere nothing is asked.
TEST(AdviseHugePages, MarksTheWholePagesOfTheRangeOnLinux) {
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
    GTEST_SKIP() << "the kernel has no transparent huge pages";
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t size = 8 << 20;
  char* area = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(area, MAP_FAILED);
  // The first and the last page are not whole in the range.
  AdviseHugePages(area + 1, area + size - 1);
  std::string head = VmFlagsOf(area), middle = VmFlagsOf(area + page),
              tail = VmFlagsOf(area + size - page);
  munmap(area, size);
  auto advised = [](const std::string& flags) {
    return flags.find(" hg") != std::string::npos;
  };
  ASSERT_NE(middle, "") << "no mapping holds the area";
  EXPECT_EQ(advised(middle), VUEGEN_LINUX_CALLS == 1) << middle;
  EXPECT_FALSE(advised(head)) << head;
  EXPECT_FALSE(advised(tail)) << tail;
}

}  // namespace
}  // namespace utils
