#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "core/platform/UPlatformConsole.h"
#include "core/platform/UPlatformStreams.h"

namespace trelvin {
namespace {

// Failed system calls return the system's own error numbers.
TEST(PlatformErrors, AreTheSystemsErrorNumbers) {
  unsigned char byte = 0;
  std::int32_t count = -1;

  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  close(slave);  // reading a terminal whose other side is gone fails
  EXPECT_EQ(platform::ReadSome(master, &byte, 1, count), EIO);
  close(master);

  const int full = open("/dev/full", O_WRONLY);
  EXPECT_EQ(platform::WriteSome(full, &byte, 1, count), ENOSPC);
  close(full);

  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(platform::ReadSome(directory, &byte, 1, count), EISDIR);
  close(directory);

  const int readOnly = open("/dev/null", O_RDONLY);
  EXPECT_EQ(platform::WriteSome(readOnly, &byte, 1, count), EBADF);
  close(readOnly);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  platform::PrepareConsole(1251);
  EXPECT_EQ(platform::WriteSome(ends[1], &byte, 1, count), EPIPE);  // not a signal
  close(ends[1]);
}

TEST(PlatformStreams, WaitOnADescriptorLeftNonBlocking) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  std::thread writer([&] { EXPECT_EQ(write(ends[1], "7", 1), 1); });
  unsigned char byte = 0;
  std::int32_t count = 0;
  EXPECT_EQ(platform::ReadSome(ends[0], &byte, 1, count), 0);  // not EAGAIN, whenever the byte comes
  EXPECT_EQ(count, 1);
  EXPECT_EQ(byte, '7');
  writer.join();
  close(ends[0]);
  close(ends[1]);
}

// Whether the thread sleeps in poll: its system call in /proc, or, under an
// emulator, whose threads make the host's calls, the kernel function it sleeps in.
bool IsWaitingInPoll(pid_t thread) {
  const std::string task = "/proc/self/task/" + std::to_string(thread);
  long call = -1;
  std::ifstream(task + "/syscall") >> call;
  std::string channel;
  std::ifstream(task + "/wchan") >> channel;
#ifdef SYS_poll
  if (call == SYS_poll) return true;
#endif
#ifdef SYS_ppoll
  if (call == SYS_ppoll) return true;
#endif
#ifdef SYS_ppoll_time64
  if (call == SYS_ppoll_time64) return true;
#endif
  return channel.find("poll") != std::string::npos;
}

// The write's twin: a full pipe takes the byte once the reader has made room. The
// reader drains the pipe only when the write is seen waiting in poll; a write that
// waited for anything but room would sleep on, and after the bound the reader
// closes its end, which ends the write with a failure.
TEST(PlatformStreams, WaitToWriteOnADescriptorLeftNonBlocking) {
  platform::PrepareConsole(1251);  // a write to a pipe without a reader fails, not a signal
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  char block[4096] = {};
  std::size_t filled = 0;
  for (std::size_t size = sizeof block; size > 0; size /= 2)
    for (ssize_t n; (n = write(ends[1], block, size)) > 0;) filled += static_cast<std::size_t>(n);
  ASSERT_EQ(errno, EAGAIN);

  std::atomic<pid_t> writerThread = 0;
  std::int32_t result = -1, count = 0;
  std::promise<void> written;
  std::future<void> writeEnded = written.get_future();
  std::thread writer([&] {
    writerThread = gettid();
    const unsigned char seven = '7';
    result = platform::WriteSome(ends[1], &seven, 1, count);
    written.set_value();
  });
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const auto ended = [&] { return writeEnded.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
  bool waiting = false;
  while (!ended() && !(waiting = writerThread != 0 && IsWaitingInPoll(writerThread)) &&
         std::chrono::steady_clock::now() < bound)
    std::this_thread::yield();
  EXPECT_TRUE(waiting) << "the write to a full pipe was not seen waiting in poll";

  std::size_t drained = 0;
  for (ssize_t n = 1; drained < filled && n > 0;) {
    n = read(ends[0], block, std::min(filled - drained, sizeof block));
    drained += n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  EXPECT_EQ(drained, filled);
  const bool tookTheByte = writeEnded.wait_until(bound) == std::future_status::ready;
  EXPECT_TRUE(tookTheByte) << "the write still waits with room in the pipe";
  if (!tookTheByte) close(ends[0]);
  writer.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(count, 1);
  if (tookTheByte) {
    char byte = 0;
    EXPECT_EQ(read(ends[0], &byte, 1), 1);
    EXPECT_EQ(byte, '7');
    close(ends[0]);
  }
  close(ends[1]);
}

TEST(PlatformStreams, KnowTheirKinds) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(platform::FileTypeOf(ends[0]), platform::TFileType::DiskOrPipe);
  close(ends[0]);
  close(ends[1]);
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_EQ(platform::FileTypeOf(pair[0]), platform::TFileType::DiskOrPipe);
  close(pair[0]);
  close(pair[1]);
  const int null = open("/dev/null", O_WRONLY);
  EXPECT_EQ(platform::FileTypeOf(null), platform::TFileType::Char);
  close(null);
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(platform::FileTypeOf(directory), platform::TFileType::Unknown);
  close(directory);
  EXPECT_EQ(platform::FileTypeOf(-1), platform::TFileType::Unknown);
}

}  // namespace
}  // namespace trelvin
