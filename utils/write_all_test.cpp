#include "utils/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace utils {
namespace {

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
  int fds[2] = {-1, -1};
};

// Far more than a pipe holds (64 KiB on Linux).
const std::string kMany(1 << 20, 'x');

// A reader that takes nothing: the write gives up at the deadline without
// blocking, and the descriptor is left blocking as it was, errno untouched.
TEST(WriteAll, GivesUpAtTheWaitWhenNothingIsTaken) {
  Pipe pipe;
  errno = EDOM;
  auto start = std::chrono::steady_clock::now();
  Result<> written = WriteAll(pipe.fds[1], kMany, 100);
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(written);
  EXPECT_STREQ(written.error->operation, "write");
  EXPECT_EQ(written.error->errnum, ETIMEDOUT);
  EXPECT_EQ(errno, EDOM);
  EXPECT_GE(took, std::chrono::milliseconds(100));
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(fcntl(pipe.fds[1], F_GETFL) & O_NONBLOCK, 0);
}

// A reader that takes the bytes slowly gets them all within the wait: a
// full pipe is waited for, not given up on.
TEST(WriteAll, WaitsForASlowReader) {
  Pipe pipe;
  std::string got;
  std::thread reader([&] {
    char chunk[4096];
    for (;;) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      ssize_t count = read(pipe.fds[0], chunk, sizeof chunk);
      if (count <= 0) break;
      got.append(chunk, static_cast<size_t>(count));
    }
  });
  Result<> written = WriteAll(pipe.fds[1], kMany, 60000);
  close(pipe.fds[1]);
  pipe.fds[1] = -1;
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(got, kMany);
}

TEST(WriteAll, NamesTheCallThatFailed) {
  const struct {
    int waitMs;
    const char* operation;
  } cases[] = {{kWaitAsWriteDoes, "write"}, {100, "fcntl"}};
  for (const auto& c : cases) {
    Result<> written = WriteAll(-1, "x", c.waitMs);
    ASSERT_FALSE(written) << c.waitMs;
    EXPECT_STREQ(written.error->operation, c.operation);
    EXPECT_EQ(written.error->errnum, EBADF);
  }
}

// Nothing to write is no write at all, also on a descriptor that is closed.
TEST(WriteAll, NothingToWriteSucceeds) { EXPECT_TRUE(WriteAll(-1, "")); }

}  // namespace
}  // namespace utils
