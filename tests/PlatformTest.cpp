#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "UFailures.h"
#include "UPlatform.h"

namespace trelvin {
namespace {

// The I/O codes that failed system calls store: errno values, but never one that
// a message of the table would misstate.
TEST(PlatformErrors, KeepTheirCauseInTheReport) {
  unsigned char byte = 0;
  std::int32_t count = -1;

  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  close(slave);  // reading a terminal whose other side is gone fails with EIO, 5
  const std::int32_t hungUp = platform::ReadFile(master, &byte, 1, count);
  close(master);
  EXPECT_EQ(hungUp, -5);
  EXPECT_STREQ(MakeIOFailure(hungUp).MessageText(), "I/O error -5");

  const int full = open("/dev/full", O_WRONLY);
  EXPECT_EQ(platform::WriteFile(full, &byte, 1), 101);  // ENOSPC: "Disk full"
  close(full);

  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(platform::ReadFile(directory, &byte, 1, count), 21);  // EISDIR has no text of its own
  close(directory);

  const int readOnly = open("/dev/null", O_RDONLY);
  EXPECT_EQ(platform::WriteFile(readOnly, &byte, 1), 9);  // EBADF
  close(readOnly);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  platform::IgnoreWriteSignals();
  EXPECT_EQ(platform::WriteFile(ends[1], &byte, 1), 32);  // EPIPE, not a signal
  close(ends[1]);
}

TEST(PlatformStreams, WaitOnADescriptorLeftNonBlocking) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  std::thread writer([&] { EXPECT_EQ(write(ends[1], "7", 1), 1); });
  unsigned char byte = 0;
  std::int32_t count = 0;
  EXPECT_EQ(platform::ReadFile(ends[0], &byte, 1, count), 0);  // not EAGAIN, whenever the byte comes
  EXPECT_EQ(count, 1);
  EXPECT_EQ(byte, '7');
  writer.join();
  close(ends[0]);
  close(ends[1]);
}

TEST(PlatformStreams, KnowTheirKinds) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(platform::GetFileType(ends[0]), platform::TFileType::DiskOrPipe);
  close(ends[0]);
  close(ends[1]);
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_EQ(platform::GetFileType(pair[0]), platform::TFileType::DiskOrPipe);
  close(pair[0]);
  close(pair[1]);
  const int null = open("/dev/null", O_WRONLY);
  EXPECT_EQ(platform::GetFileType(null), platform::TFileType::Char);
  close(null);
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(platform::GetFileType(directory), platform::TFileType::Unknown);
  close(directory);
  EXPECT_EQ(platform::GetFileType(-1), platform::TFileType::Unknown);
}

}  // namespace
}  // namespace trelvin
