// The platform layer on Linux: descriptors 0, 1 and 2, the dynamic loader for
// module lookup, and signals.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/platform/UPlatformConsole.h"
#include "core/platform/UPlatformFailure.h"
#include "core/platform/UPlatformStreams.h"

extern "C" char __executable_start;  // provided by the linker

namespace trelvin::platform {
namespace {

// Descriptors are the handles here.
int DescriptorOf(THandle handle) { return static_cast<int>(handle); }

// After a failed read or write: whether to try again. An interrupted call is
// retried; on a descriptor left non-blocking by whoever started the program, the
// call waits until the descriptor is ready, as a blocking one would.
bool Retry(THandle handle, short event) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready{DescriptorOf(handle), event, 0};
  while (poll(&ready, 1, -1) < 0)
    if (errno != EINTR) return false;
  return true;
}

// The error numbers that name a cause with an I/O code of its own.
struct TErrorCauseOf {
  int Error;
  TErrorCause Cause;
};

constexpr TErrorCauseOf ErrorCauses[] = {
    {ENOENT, TErrorCause::FileNotFound},     {EMFILE, TErrorCause::TooManyOpenFiles},
    {ENFILE, TErrorCause::TooManyOpenFiles}, {EACCES, TErrorCause::AccessDenied},
    {EPERM, TErrorCause::AccessDenied},      {ENOSPC, TErrorCause::DiskFull},
    {EDQUOT, TErrorCause::DiskFull},
};

// The part of a path after its last '/'.
const char* FileNameOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// The executable's own file, for a program started by a name without a file part.
const char* ExecutablePath() {
  static char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  path[n > 0 ? n : 0] = '\0';
  return path;
}

}  // namespace

bool StdHandle(TStdStream stream, THandle& handle) {
  const int descriptor = stream == TStdStream::Input ? 0 : stream == TStdStream::Output ? 1 : 2;
  if (fcntl(descriptor, F_GETFD) == -1) return false;
  handle = descriptor;
  return true;
}

TFileType FileTypeOf(THandle handle) {
  struct stat status;
  if (fstat(DescriptorOf(handle), &status) != 0) return TFileType::Unknown;
  if (S_ISCHR(status.st_mode)) return TFileType::Char;
  if (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return TFileType::DiskOrPipe;
  return TFileType::Unknown;
}

std::int32_t ReadSome(THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count) {
  ssize_t n;
  do n = read(DescriptorOf(handle), buffer, static_cast<size_t>(size));
  while (n < 0 && Retry(handle, POLLIN));
  if (n < 0) {
    count = 0;
    return errno;
  }
  count = static_cast<std::int32_t>(n);
  return 0;
}

// A signal cuts no read short here: SIGINT ends the process by itself, and an
// interrupted read is retried. Should it come to this, the run ends as SIGINT
// would end it.
void EndInterruptedRun() {
  signal(SIGINT, SIG_DFL);
  raise(SIGINT);
  _exit(128 + SIGINT);
}

std::int32_t WriteSome(THandle handle, const unsigned char* bytes, std::int32_t size, std::int32_t& count) {
  ssize_t n;
  do n = write(DescriptorOf(handle), bytes, static_cast<size_t>(size));
  while (n < 0 && Retry(handle, POLLOUT));
  count = n > 0 ? static_cast<std::int32_t>(n) : 0;
  if (n < 0) return errno;
  // A write that takes nothing would never end: it is a failed write.
  return n == 0 && size > 0 ? EIO : 0;
}

TErrorCause CauseOfError(std::int32_t error) {
  for (const TErrorCauseOf& cause : ErrorCauses)
    if (cause.Error == error) return cause.Cause;
  return TErrorCause::Other;
}

// The terminal's encoding is chosen by whoever starts the program. A write to a
// closed pipe or past the file-size limit is a failed write, not the end of the
// process. The previous actions are not asked for: the C library copies the
// whole signal set out for them.
void PrepareConsole(unsigned) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

TModule FindModule(const void* address) {
  const char* path = program_invocation_name;
  std::uintptr_t loadAddress = reinterpret_cast<std::uintptr_t>(&__executable_start);
  // A program linked without the dynamic loader has no module but itself.
  Dl_info info;
  if (dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
    path = info.dli_fname;
    loadAddress = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  // A name without a file part (empty, or ending in '/') cannot name the module:
  // the executable's own file does.
  if (*FileNameOf(path) == '\0') path = ExecutablePath();
  return {FileNameOf(path), loadAddress, true};
}

void EncodeForErrorStream(char*) {}

void OfferFailureToSystem(TFailureKind, const void*) {}

// A terminal stays open when the program ends.
void WaitForEnterAtLoneConsole() {}

}  // namespace trelvin::platform
