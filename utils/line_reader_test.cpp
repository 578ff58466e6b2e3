#include "utils/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/test_support.h"
#include "utils/open_file.h"
#include "utils/reading_bounds.h"

namespace utils {
namespace {

using test_support::TempDir;

struct ReadResult {
  std::vector<std::string> lines;
  std::string error;
};

enum class Pick { kEvery, kTopLevel };

// All lines of `file` through Next, or those at the top level through
// NextTopLevel.
ReadResult ReadAll(const OpenFile& file, Pick pick = Pick::kEvery) {
  LineReader reader(file);
  GoLexer lexer;
  ReadResult result;
  for (;;) {
    std::optional<std::string_view> line =
        pick == Pick::kEvery ? reader.Next() : reader.NextTopLevel(lexer);
    if (!line) break;
    result.lines.emplace_back(*line);
  }
  result.error = reader.Error();
  return result;
}

ReadResult ReadPath(const std::string& path, Pick pick = Pick::kEvery) {
  int errnum = 0;
  std::optional<OpenFile> file = OpenForReading(path, &errnum);
  EXPECT_TRUE(file) << path;
  return file ? ReadAll(*file, pick) : ReadResult{};
}

// The lines of `lines` that begin at the top level, lexed one at a time.
std::vector<std::string> TopLevelLines(const std::vector<std::string>& lines) {
  std::vector<std::string> topLevel;
  GoLexer lexer;
  for (const std::string& line : lines) {
    if (lexer.AtTopLevel()) topLevel.push_back(line);
    LexLine(lexer, line);
  }
  return topLevel;
}

// The lines the reader is meant to give for `content` (a bounded line
// length aside).
std::vector<std::string> ReferenceLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < content.size()) {
    size_t feed = content.find('\n', begin);
    if (feed == std::string::npos) {
      lines.push_back(content.substr(begin));
      break;
    }
    std::string line = content.substr(begin, feed - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    begin = feed + 1;
  }
  return lines;
}

TEST(LineReader, SplitsLines) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"\n\n", {"", ""}},
      {"\r\n", {""}},
      {"a\r\r\n", {"a\r"}},    // only the one before the line feed goes
      {"a\rb\n", {"a\rb"}},    // elsewhere a carriage return stays
      {"last\r", {"last\r"}},  // no line feed: nothing to drop
      {std::string("a\0b\n\0", 5),
       {std::string("a\0b", 3), std::string(1, '\0')}},
      {"\xff\xfe\xc3\n\x80", {"\xff\xfe\xc3", "\x80"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    ReadResult result = ReadPath(dir.Write("f", c.content));
    EXPECT_EQ(result.lines, c.lines) << testing::PrintToString(c.content);
    EXPECT_EQ(result.error, "");
  }
}

TEST(LineReader, BoundsTheLineLength) {
  const std::string max(65535, 'x');  // with its line feed, 65,536 bytes
  struct Case {
    std::string content;
    std::vector<std::string> lines;
    std::optional<uint64_t> longLine;  // the number of the line over it
  };
  const Case cases[] = {
      {max + "\nnext\n", {max, "next"}, {}},
      {"{\n" + max + "\n}\nnext\n", {"{", max, "}", "next"}, {}},
      {max, {max}, {}},  // a last line without a line feed
      {max.substr(1) + "\r\n", {max.substr(1)}, {}},
      {"first\n" + max + "x\nafter\n", {"first"}, 2},
      {"first\n" + max + "\r\nafter\n", {"first"}, 2},
      {"first\n" + max + "x", {"first"}, 2},
      {std::string(200000, 'y') + "\n", {}, 1},
  };
  TempDir dir;
  for (const Case& c : cases) {
    for (Pick pick : {Pick::kEvery, Pick::kTopLevel}) {
      std::vector<std::string> expected =
          pick == Pick::kEvery ? c.lines : TopLevelLines(c.lines);
      std::string path = dir.Write("f", c.content);
      ReadResult result = ReadPath(path, pick);
      EXPECT_EQ(result.lines, expected) << c.content.size() << " bytes";
      EXPECT_EQ(result.error,
                c.longLine ? LineTooLongText(path, c.longLine) : "")
          << c.content.size() << " bytes";
    }
  }
}

// Lines of every length up to the bound, in a file many buffers long, come
// out whole however they straddle the buffer's refills; lexed a buffer at a
// time, the lines at the top level are those that lexing one line at a time
// finds, also when a comment or raw string runs over a refill.
TEST(LineReader, LinesAcrossRefillsMatchAPlainSplit) {
  std::mt19937 random(7);
  const std::string_view tokens[] = {"{",  "}", "{",  "}",     "\"",
                                     "'",  "`", "//", "/*",    "*/",
                                     "\\", "/", "*",  "\"{\"", "'}'"};
  std::string content;
  while (content.size() < 16 * kLineBufferSize) {
    size_t length =
        random() % 3 == 0 ? random() % kMaxLineLength : random() % 80;
    std::string line(length, 'a');
    for (char& c : line) c = static_cast<char>('a' + random() % 26);
    for (size_t i = random() % 4; i > 0 && length > 2; --i)
      line.replace(random() % (length - 2), 2,
                   tokens[random() % std::size(tokens)]);
    if (random() % 5 == 0) line += '\r';
    content += line + '\n';
  }
  content += "tail {";
  std::vector<std::string> all = ReferenceLines(content);
  std::vector<std::string> topLevel = TopLevelLines(all);
  ASSERT_GT(topLevel.size(), 10u);
  ASSERT_LT(topLevel.size(), all.size() - 10);

  TempDir dir;
  std::string path = dir.Write("f", content);
  ReadResult plain = ReadPath(path);
  EXPECT_EQ(plain.error, "");
  EXPECT_TRUE(plain.lines == all);
  // A copy made on the way holds every byte, the lines passed over too.
  int errnum = 0;
  std::optional<OpenFile> file = OpenForReading(path, &errnum);
  ASSERT_TRUE(file);
  LineReader reader(*file);
  std::string copyPath = dir / "copy";
  int copy = open(copyPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(copy, 0);
  reader.CopyTo(copy, "copy");
  std::vector<std::string> found;
  GoLexer lexer;
  while (std::optional<std::string_view> line = reader.NextTopLevel(lexer))
    found.emplace_back(*line);
  close(copy);
  EXPECT_EQ(reader.Error(), "");
  EXPECT_TRUE(found == topLevel);
  EXPECT_TRUE(test_support::ReadFile(copyPath) == content);
}

// Next and NextTopLevel take turns on one reading, as the block scan and the
// search for declarations do.
TEST(LineReader, MixesNextWithNextTopLevel) {
  TempDir dir;
  int errnum = 0;
  std::optional<OpenFile> file = OpenForReading(
      dir.Write("f", "a {\nb\n}\nc {\n\"}\"\n/* x\n}\n*/ }\nd\n{ `\ne"),
      &errnum);
  ASSERT_TRUE(file);
  LineReader reader(*file);
  GoLexer lexer;
  EXPECT_EQ(reader.NextTopLevel(lexer), "a {");
  std::optional<std::string_view> line = reader.Next();
  ASSERT_EQ(line, "b");
  LexLine(lexer, *line);  // the caller lexes what Next gives
  EXPECT_EQ(reader.NextTopLevel(lexer), "c {");
  EXPECT_EQ(reader.NextTopLevel(lexer), "d");
  EXPECT_EQ(reader.NextTopLevel(lexer), "{ `");
  EXPECT_EQ(reader.NextTopLevel(lexer), std::nullopt);  // e is in the string
  EXPECT_EQ(lexer.mode, GoLexer::Mode::kRawString);
  EXPECT_EQ(reader.Error(), "");
}

// The copy cannot be written: the reading ends as at a failing read.
TEST(LineReader, EndsWhenTheCopyCannotBeWritten) {
  TempDir dir;
  int errnum = 0;
  std::optional<OpenFile> file =
      OpenForReading(dir.Write("f", "a\nb\n"), &errnum);
  ASSERT_TRUE(file);
  std::optional<OpenFile> readOnly = OpenForReading(dir / "f", &errnum);
  ASSERT_TRUE(readOnly);
  LineReader reader(*file);
  reader.CopyTo(readOnly->fd, "memfd");
  EXPECT_EQ(reader.Next(), std::nullopt);
  EXPECT_EQ(reader.Error(), "write memfd: bad file descriptor");
}

// A pipe hands over few bytes per read, so a line arrives in pieces.
TEST(LineReader, ReadsAPipeDeliveredInPieces) {
  std::string content;
  for (int i = 0; i < 300; ++i)
    content += std::string(i * 37 % 500, 'p') + (i % 3 ? "\n" : "\r\n");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    for (size_t at = 0; at < content.size(); at += 13) {
      std::string_view piece = std::string_view(content).substr(at, 13);
      ASSERT_EQ(write(fds[1], piece.data(), piece.size()),
                static_cast<ssize_t>(piece.size()));
    }
    close(fds[1]);
  });
  OpenFile file(fds[0], "pipe");
  ReadResult result = ReadAll(file);
  writer.join();
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(result.lines == ReferenceLines(content));
}

// Whether the thread `tid` of this process waits in read(2) on `fd`: the
// kernel shows a blocked thread's system call and its arguments.
bool WaitsInRead(pid_t tid, int fd) {
  std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
  long number = -1;
  std::string firstArgument;
  if (!(file >> number >> firstArgument)) return false;  // "running"
  return number == SYS_read &&
         std::stol(firstArgument, nullptr, 16) == static_cast<long>(fd);
}

bool WaitUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::atomic<int> interruptions{0};

// A signal that arrives while read(2) waits makes it fail with EINTR
// (the handler is installed without SA_RESTART); the reader reads again.
// The signal goes only once the reader waits, and the line only once it
// waits again after the handler ran.
TEST(LineReader, RetriesAnInterruptedRead) {
  struct sigaction action = {};
  action.sa_handler = [](int) { ++interruptions; };
  struct sigaction previous;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
  interruptions = 0;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pthread_t readingThread = pthread_self();
  pid_t readingTid = gettid();
  std::thread writer([&] {
    EXPECT_TRUE(WaitUntil([&] { return WaitsInRead(readingTid, fds[0]); }))
        << "the reader did not wait in read(2) within 10 s";
    pthread_kill(readingThread, SIGUSR1);
    EXPECT_TRUE(WaitUntil([&] {
      return interruptions == 1 && WaitsInRead(readingTid, fds[0]);
    })) << "the reader did not read again within 10 s of the signal";
    EXPECT_EQ(write(fds[1], "late\n", 5), 5);
    close(fds[1]);
  });
  OpenFile file(fds[0], "pipe");
  ReadResult result = ReadAll(file);
  writer.join();
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(interruptions, 1);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.lines, std::vector<std::string>{"late"});
}

TEST(LineReader, ReportsAFailingRead) {
  TempDir dir;
  for (Pick pick : {Pick::kEvery, Pick::kTopLevel}) {
    ReadResult result = ReadPath(dir.path(), pick);
    EXPECT_TRUE(result.lines.empty());
    EXPECT_EQ(result.error, "read " + dir.path() + ": is a directory");
  }
}

TEST(LineReader, StaysEndedAfterTheEnd) {
  TempDir dir;
  int errnum = 0;
  std::optional<OpenFile> file = OpenForReading(dir.Write("f", "a\n"), &errnum);
  ASSERT_TRUE(file);
  LineReader reader(*file);
  EXPECT_EQ(reader.Next(), "a");
  EXPECT_EQ(reader.Next(), std::nullopt);
  EXPECT_EQ(reader.Next(), std::nullopt);
  GoLexer lexer;
  EXPECT_EQ(reader.NextTopLevel(lexer), std::nullopt);
  EXPECT_EQ(reader.Error(), "");
}

// A reader given a place reads the lines from there, whether its reads start
// at one byte or come through a window that places on either side share;
// each line's start is its offset in the file, and the file's own position
// is left alone.
TEST(LineReader, ReadsFromAPlaceAsFromTheStart) {
  std::mt19937 random(11);
  std::string content;
  std::vector<uint64_t> starts;
  while (content.size() < 6 * kLineBufferSize) {
    starts.push_back(content.size());
    size_t length =
        random() % 50 == 0 ? random() % kMaxLineLength : random() % 120;
    std::string line(length, 'a');
    for (char& c : line) c = static_cast<char>('a' + random() % 26);
    if (random() % 5 == 0) line += '\r';
    content += line + '\n';
  }
  TempDir dir;
  std::string path = dir.Write("f", content);
  int errnum = 0;
  std::optional<OpenFile> file = OpenForReading(path, &errnum);
  ASSERT_TRUE(file);
  ReadWindow window(file->fd);
  std::vector<size_t> picked;
  for (int i = 0; i < 40; ++i) picked.push_back(random() % starts.size());
  std::sort(picked.rbegin(), picked.rend());  // the window goes back, then on
  picked.push_back(0);
  picked.push_back(starts.size() - 1);
  for (size_t first : picked) {
    for (ReadWindow* through : {static_cast<ReadWindow*>(nullptr), &window}) {
      SCOPED_TRACE("line " + std::to_string(first) +
                   (through ? ", through the window" : ""));
      LineReader reader(*file, starts[first], through ? 512 : 1, through);
      std::vector<std::string> expected =
          ReferenceLines(content.substr(starts[first]));
      size_t i = 0;
      while (std::optional<std::string_view> line = reader.Next()) {
        ASSERT_LT(i, expected.size());
        ASSERT_EQ(*line, expected[i]);
        ASSERT_EQ(reader.LineStart(), starts[first + i]);
        ++i;
      }
      EXPECT_EQ(i, expected.size());
      EXPECT_EQ(reader.Error(), "");
    }
  }
  EXPECT_EQ(lseek(file->fd, 0, SEEK_CUR), 0);

  // A short line at each place, from the last up to the first, as a chain
  // of embedded structs goes: about one read of the file in all.
  ReadWindow upwards(file->fd);
  for (size_t i = starts.size() - 1; i-- > 0;) {
    if (starts[i + 1] - starts[i] > 200) continue;
    LineReader reader(*file, starts[i], 512, &upwards);
    ASSERT_TRUE(reader.Next());
  }
  EXPECT_LT(upwards.BytesRead(), content.size() * 5 / 4);

  // Read from the place of a line too long, it fails as from the start.
  content.insert(starts[5], std::string(kLineBufferSize, 'x'));
  path = dir.Write("long", content);
  file = OpenForReading(path, &errnum);
  ASSERT_TRUE(file);
  ReadWindow longWindow(file->fd);
  LineReader reader(*file, starts[3], 512, &longWindow);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(reader.Next());
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Error(), LineTooLongText(path, 6));
}

}  // namespace
}  // namespace utils
