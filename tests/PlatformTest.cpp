/*
 * Checks the platform layer's reads, writes and descriptor kinds on real descriptors: terminals,
 * pipes, sockets, devices and directories. The tests provoke failures the system reports by
 * itself, so they need no simulated calls. Each test opens its own descriptors and closes them
 * again.
 */
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/UPlatformConsole.h"
#include "platform/UPlatformStreams.h"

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

  // Opening this device succeeds and writing to it fails as on a full disk, without one having to
  // be filled.
  const int full = open("/dev/full", O_WRONLY);
  EXPECT_EQ(platform::WriteSome(full, &byte, 1, count), ENOSPC);
  close(full);

  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(platform::ReadSome(directory, &byte, 1, count), EISDIR);
  close(directory);

  // EBADF also covers a descriptor that is open, but not for writing.
  const int readOnly = open("/dev/null", O_RDONLY);
  EXPECT_EQ(platform::WriteSome(readOnly, &byte, 1, count), EBADF);
  close(readOnly);

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  // Writing to a pipe that has no reader raises SIGPIPE, which ends the process by default. This
  // call comes before the write so that the error is returned instead.
  platform::PrepareConsole(1251);
  EXPECT_EQ(platform::WriteSome(ends[1], &byte, 1, count), EPIPE);  // not a signal
  close(ends[1]);
}

TEST(PlatformStreams, WaitOnADescriptorLeftNonBlocking) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  // Nothing orders this write against the read below. If the read comes first, the pipe is empty
  // and a plain read would fail with EAGAIN, so ReadSome has to wait.
  std::thread writer([&] { EXPECT_EQ(write(ends[1], "7", 1), 1); });
  unsigned char byte = 0;
  std::int32_t count = 0;
  EXPECT_EQ(platform::ReadSome(ends[0], &byte, 1, count), 0);  // not EAGAIN, whenever the byte comes
  EXPECT_EQ(count, 1);
  EXPECT_EQ(byte, '7');
  // The join comes before the closes because the thread uses ends by reference, and destroying a
  // thread not yet joined would terminate the process.
  writer.join();
  close(ends[0]);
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
  // No open descriptor is -1, so this covers a descriptor that cannot be queried.
  EXPECT_EQ(platform::FileTypeOf(-1), platform::TFileType::Unknown);
}

}  // namespace
}  // namespace trelvin
