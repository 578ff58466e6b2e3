#include "utils/reader/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/test_support.h"
#include "utils/open_file.h"
#include "utils/reader/reading_bounds.h"

namespace utils {
namespace {

using test_support::TempDir;

struct ReadResult {
  std::vector<std::string> chunks;
  std::string error;
};

// Every chunk the reader hands over until it ends, checking on the way that
// each chunk is whole lines (all but the source's last byte end with a line
// feed) and that its offset is where the one before it ended.
ReadResult ReadAll(ByteSource& source, size_t firstRead = kLineBufferSize) {
  ReadResult result;
  LineReader reader(source, firstRead);
  uint64_t at = source.Start();
  while (std::optional<LineChunk> chunk = reader.NextLines()) {
    EXPECT_FALSE(chunk->text.empty());
    EXPECT_EQ(chunk->offset, at);
    at += chunk->text.size();
    result.chunks.emplace_back(chunk->text);
  }
  result.error = reader.Error();
  for (size_t i = 0; i + 1 < result.chunks.size(); ++i)
    EXPECT_EQ(result.chunks[i].back(), '\n') << "chunk " << i;
  return result;
}

std::string Joined(const std::vector<std::string>& chunks) {
  std::string all;
  for (const std::string& chunk : chunks) all += chunk;
  return all;
}

// The bytes of the source come out whole and in order, also when each read
// gives one byte more than the last and the lines straddle the refills.
TEST(LineReader, HandsOverEveryByteAsWholeLines) {
  std::mt19937 random(7);
  std::string many;
  while (many.size() < 5 * kLineBufferSize) {
    size_t length =
        random() % 3 == 0 ? random() % kMaxLineLength : random() % 80;
    many += std::string(length, 'a' + static_cast<char>(random() % 26));
    many += random() % 4 == 0 ? "\r\n" : "\n";
  }
  const std::string cases[] = {
      "",     "a\nb\n",
      "a\nb",  // the last line without a line feed
      "\n\n", "a\r\nb\r", std::string("a\0b\n\0", 5), "\xff\xfe\xc3\n\x80",
      many,
  };
  for (const std::string& content : cases) {
    for (size_t firstRead : {size_t{1}, size_t{7}, kLineBufferSize}) {
      ByteSource source = ByteSource::OfText(content);
      ReadResult result = ReadAll(source, firstRead);
      EXPECT_EQ(result.error, "") << content.size() << " bytes";
      EXPECT_TRUE(Joined(result.chunks) == content)
          << content.size() << " bytes, first read " << firstRead;
    }
  }
}

TEST(LineReader, BoundsTheLineLength) {
  const std::string max(kMaxLineLength, 'x');  // with its line feed, the buffer
  struct Case {
    std::string content;
    std::string handed;  // what comes out before the reading ends
    std::optional<uint64_t> tooLongLine;
  };
  const Case cases[] = {
      {max + "\nnext\n", max + "\nnext\n", std::nullopt},
      {"{\n" + max + "\n}\n", "{\n" + max + "\n}\n", std::nullopt},
      {max, max, std::nullopt},  // a last line without a line feed
      {"first\n" + max + "x\nafter\n", "first\n", 2},
      {"first\n" + max + "\r\nafter\n", "first\n", 2},
      {"first\n" + max + "x", "first\n", 2},
      {"a\nb\n" + std::string(200000, 'y') + "\n", "a\nb\n", 3},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string expected =
        c.tooLongLine ? LineTooLongText("text", c.tooLongLine) : "";
    ByteSource text = ByteSource::OfText(c.content);
    ReadResult result = ReadAll(text);
    EXPECT_TRUE(Joined(result.chunks) == c.handed) << c.content.size();
    EXPECT_EQ(result.error, expected) << c.content.size() << " bytes";

    // From a file the error names its path and the line, read again.
    int errnum = 0;
    std::string path = dir.Write("f", c.content);
    std::optional<OpenFile> file = OpenForReading(path, &errnum);
    ASSERT_TRUE(file);
    ByteSource source = ByteSource::OfFile(*file);
    result = ReadAll(source, 1);
    EXPECT_TRUE(Joined(result.chunks) == c.handed) << c.content.size();
    EXPECT_EQ(result.error,
              c.tooLongLine ? LineTooLongText(path, c.tooLongLine) : "");
  }
}

// The copy of a file read once holds every byte read, and the line number of
// an over-long line is counted from it.
TEST(LineReader, CopiesEveryByteItReads) {
  std::string content = "type A struct {\n\tX int\n}\n";
  content += std::string(kLineBufferSize + 10, 'z') + "\n";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::thread writer([&] {
    ASSERT_EQ(write(fds[1], content.data(), content.size()),
              static_cast<ssize_t>(content.size()));
    close(fds[1]);
  });
  TempDir dir;
  std::string copyPath = dir / "copy";
  int copy = open(copyPath.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(copy, 0);
  OpenFile pipeEnd(fds[0], "pipe");
  ByteSource source = ByteSource::OfFile(pipeEnd);
  LineReader reader(source);
  reader.CopyTo(copy, copyPath);
  std::string handed;
  while (std::optional<LineChunk> chunk = reader.NextLines())
    handed += chunk->text;
  writer.join();
  EXPECT_EQ(handed, "type A struct {\n\tX int\n}\n");
  EXPECT_EQ(reader.Error(), LineTooLongText("pipe", 4));
  close(copy);
  // The reading ended at the full buffer: the copy is what it read.
  std::string copied = test_support::ReadFile(copyPath);
  EXPECT_GE(copied.size(), kLineBufferSize);
  EXPECT_TRUE(content.starts_with(copied));

  // Read to its end, the copy is the whole file, the lines passed over too.
  std::string whole = "a\n" + std::string(3 * kLineBufferSize, '\n') + "z";
  ByteSource text = ByteSource::OfText(whole);
  LineReader all(text, 1);
  int full = open(copyPath.c_str(), O_RDWR | O_TRUNC);
  ASSERT_GE(full, 0);
  all.CopyTo(full, copyPath);
  while (all.NextLines()) {
  }
  EXPECT_EQ(all.Error(), "");
  close(full);
  EXPECT_TRUE(test_support::ReadFile(copyPath) == whole);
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
  ByteSource source = ByteSource::OfFile(*file);
  LineReader reader(source);
  reader.CopyTo(readOnly->fd, "memfd");
  EXPECT_EQ(reader.NextLines(), std::nullopt);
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
  ByteSource source = ByteSource::OfFile(file);
  ReadResult result = ReadAll(source);
  writer.join();
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(Joined(result.chunks) == content);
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
  ByteSource source = ByteSource::OfFile(file);
  ReadResult result = ReadAll(source);
  writer.join();
  sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(interruptions, 1);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.chunks, std::vector<std::string>{"late\n"});
}

TEST(LineReader, ReportsAFailingReadAndStaysEnded) {
  TempDir dir;
  int errnum = 0;
  std::optional<OpenFile> folder = OpenForReading(dir.path(), &errnum);
  ASSERT_TRUE(folder);
  ByteSource source = ByteSource::OfFile(*folder);
  LineReader reader(source);
  EXPECT_EQ(reader.NextLines(), std::nullopt);
  EXPECT_EQ(reader.Error(), "read " + dir.path() + ": is a directory");
  EXPECT_EQ(reader.NextLines(), std::nullopt);

  ByteSource text = ByteSource::OfText("a\n");
  LineReader ended(text);
  ASSERT_TRUE(ended.NextLines());
  EXPECT_EQ(ended.NextLines(), std::nullopt);
  EXPECT_EQ(ended.NextLines(), std::nullopt);
  EXPECT_EQ(ended.Error(), "");
}

// A restarted reader reads its new source from the start, whatever the last
// one left in the buffer or ended with; offsets are the source's own.
TEST(LineReader, RestartsOnAnotherSource) {
  const std::string tooLong(kLineBufferSize, 'x');
  ByteSource broken = ByteSource::OfText(tooLong);
  LineReader reader(broken);
  EXPECT_EQ(reader.NextLines(), std::nullopt);
  ASSERT_NE(reader.Error(), "");

  const std::string text = "skipped\nb\nc";
  ByteSource place = ByteSource::OfText(std::string_view(text).substr(8), 8);
  reader.Restart(place, 1);
  std::string handed;
  uint64_t first = 0;
  while (std::optional<LineChunk> chunk = reader.NextLines()) {
    if (handed.empty()) first = chunk->offset;
    handed += chunk->text;
  }
  EXPECT_EQ(reader.Error(), "");
  EXPECT_EQ(handed, "b\nc");
  EXPECT_EQ(first, 8u);
  EXPECT_EQ(reader.Consumed(), 3u);
}

}  // namespace
}  // namespace utils
