// The platform layer under WASI (WebAssembly System Interface), the system of the
// web build: descriptors 0, 1 and 2 through the host's calls, and the host's
// stack for a failure's address. The hosts are this project's own (web/): node for
// the runners, the page for a browser.
#include <wasi/api.h>

#include <cstring>

#include "core/platform/UPlatformConsole.h"
#include "core/platform/UPlatformFailure.h"
#include "core/platform/UPlatformStreams.h"

// The host's own calls beside WASI's.
extern "C" {
// The offset in the module of the call that the function frames up the stack makes
// (0: the function that calls this), as the host's stack shows it; 0 when the host
// cannot tell.
[[clang::import_module("trelvin_host"), clang::import_name("call_site")]] std::uint32_t HostCallSite(
    std::uint32_t frames);
// The path of the program's own file, cut to size bytes; returns its whole length.
[[clang::import_module("trelvin_host"), clang::import_name("program_file")]] std::uint32_t HostProgramFile(
    char* path, std::uint32_t size);
}

namespace trelvin::platform {
namespace {

// Descriptors are the handles here.
__wasi_fd_t DescriptorOf(THandle handle) { return static_cast<__wasi_fd_t>(handle); }

// WASI numbers its errors otherwise than Linux does (EPIPE is 64): a failed call
// gives the error number that Linux gives for the same error, so that the I/O
// codes keep their meaning on every system. A host's refusal for want of rights
// (ENOTCAPABLE, which Linux lacks) is Linux's EBADF, a descriptor not open for
// that.
struct TLinuxError {
  __wasi_errno_t Wasi;
  std::int32_t Linux;
};

constexpr TLinuxError LinuxErrors[] = {
    {__WASI_ERRNO_2BIG, 7},
    {__WASI_ERRNO_ACCES, 13},
    {__WASI_ERRNO_ADDRINUSE, 98},
    {__WASI_ERRNO_ADDRNOTAVAIL, 99},
    {__WASI_ERRNO_AFNOSUPPORT, 97},
    {__WASI_ERRNO_AGAIN, 11},
    {__WASI_ERRNO_ALREADY, 114},
    {__WASI_ERRNO_BADF, 9},
    {__WASI_ERRNO_BADMSG, 74},
    {__WASI_ERRNO_BUSY, 16},
    {__WASI_ERRNO_CANCELED, 125},
    {__WASI_ERRNO_CHILD, 10},
    {__WASI_ERRNO_CONNABORTED, 103},
    {__WASI_ERRNO_CONNREFUSED, 111},
    {__WASI_ERRNO_CONNRESET, 104},
    {__WASI_ERRNO_DEADLK, 35},
    {__WASI_ERRNO_DESTADDRREQ, 89},
    {__WASI_ERRNO_DOM, 33},
    {__WASI_ERRNO_DQUOT, 122},
    {__WASI_ERRNO_EXIST, 17},
    {__WASI_ERRNO_FAULT, 14},
    {__WASI_ERRNO_FBIG, 27},
    {__WASI_ERRNO_HOSTUNREACH, 113},
    {__WASI_ERRNO_IDRM, 43},
    {__WASI_ERRNO_ILSEQ, 84},
    {__WASI_ERRNO_INPROGRESS, 115},
    {__WASI_ERRNO_INTR, 4},
    {__WASI_ERRNO_INVAL, 22},
    {__WASI_ERRNO_IO, 5},
    {__WASI_ERRNO_ISCONN, 106},
    {__WASI_ERRNO_ISDIR, 21},
    {__WASI_ERRNO_LOOP, 40},
    {__WASI_ERRNO_MFILE, 24},
    {__WASI_ERRNO_MLINK, 31},
    {__WASI_ERRNO_MSGSIZE, 90},
    {__WASI_ERRNO_MULTIHOP, 72},
    {__WASI_ERRNO_NAMETOOLONG, 36},
    {__WASI_ERRNO_NETDOWN, 100},
    {__WASI_ERRNO_NETRESET, 102},
    {__WASI_ERRNO_NETUNREACH, 101},
    {__WASI_ERRNO_NFILE, 23},
    {__WASI_ERRNO_NOBUFS, 105},
    {__WASI_ERRNO_NODEV, 19},
    {__WASI_ERRNO_NOENT, 2},
    {__WASI_ERRNO_NOEXEC, 8},
    {__WASI_ERRNO_NOLCK, 37},
    {__WASI_ERRNO_NOLINK, 67},
    {__WASI_ERRNO_NOMEM, 12},
    {__WASI_ERRNO_NOMSG, 42},
    {__WASI_ERRNO_NOPROTOOPT, 92},
    {__WASI_ERRNO_NOSPC, 28},
    {__WASI_ERRNO_NOSYS, 38},
    {__WASI_ERRNO_NOTCONN, 107},
    {__WASI_ERRNO_NOTDIR, 20},
    {__WASI_ERRNO_NOTEMPTY, 39},
    {__WASI_ERRNO_NOTRECOVERABLE, 131},
    {__WASI_ERRNO_NOTSOCK, 88},
    {__WASI_ERRNO_NOTSUP, 95},
    {__WASI_ERRNO_NOTTY, 25},
    {__WASI_ERRNO_NXIO, 6},
    {__WASI_ERRNO_OVERFLOW, 75},
    {__WASI_ERRNO_OWNERDEAD, 130},
    {__WASI_ERRNO_PERM, 1},
    {__WASI_ERRNO_PIPE, 32},
    {__WASI_ERRNO_PROTO, 71},
    {__WASI_ERRNO_PROTONOSUPPORT, 93},
    {__WASI_ERRNO_PROTOTYPE, 91},
    {__WASI_ERRNO_RANGE, 34},
    {__WASI_ERRNO_ROFS, 30},
    {__WASI_ERRNO_SPIPE, 29},
    {__WASI_ERRNO_SRCH, 3},
    {__WASI_ERRNO_STALE, 116},
    {__WASI_ERRNO_TIMEDOUT, 110},
    {__WASI_ERRNO_TXTBSY, 26},
    {__WASI_ERRNO_XDEV, 18},
    {__WASI_ERRNO_NOTCAPABLE, 9},
};

// Linux's EIO, for an error number that no Linux error stands for.
constexpr std::int32_t LinuxIOError = 5;

std::int32_t LinuxErrorOf(__wasi_errno_t error) {
  for (const TLinuxError& known : LinuxErrors)
    if (known.Wasi == error) return known.Linux;
  return LinuxIOError;
}

// Linux's error numbers that name a cause with an I/O code of its own.
struct TErrorCauseOf {
  std::int32_t Error;
  TErrorCause Cause;
};

constexpr TErrorCauseOf ErrorCauses[] = {
    {2, TErrorCause::FileNotFound},       // ENOENT
    {24, TErrorCause::TooManyOpenFiles},  // EMFILE
    {23, TErrorCause::TooManyOpenFiles},  // ENFILE
    {13, TErrorCause::AccessDenied},      // EACCES
    {1, TErrorCause::AccessDenied},       // EPERM
    {28, TErrorCause::DiskFull},          // ENOSPC
    {122, TErrorCause::DiskFull},         // EDQUOT
};

// The part of a path after its last '/'.
const char* FileNameOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// The name the program was started by, its first argument; empty without one.
const char* StartName() {
  static char name[4096];
  static char* arguments[64];
  __wasi_size_t count = 0, size = 0;
  name[0] = '\0';
  if (__wasi_args_sizes_get(&count, &size) != 0 || count == 0 || count > 64 || size > sizeof name) return name;
  if (__wasi_args_get(reinterpret_cast<std::uint8_t**>(arguments), reinterpret_cast<std::uint8_t*>(name)) != 0)
    name[0] = '\0';
  return name;
}

// The program's own file, for a program started by a name without a file part.
const char* ProgramPath() {
  static char path[4096];
  const std::uint32_t length = HostProgramFile(path, sizeof path - 1);
  path[length < sizeof path ? length : sizeof path - 1] = '\0';
  return path;
}

// Where a page keeps the stack of a run that waits for typed input, while it
// waits (Asyncify's data: where the saved frames go on, where the room ends, then
// the frames).
alignas(16) unsigned char WaitRoom[4096];

}  // namespace

[[clang::export_name("trelvin_wait_room")]] void* WaitRoomStart() { return WaitRoom; }
[[clang::export_name("trelvin_wait_room_size")]] std::uint32_t WaitRoomSize() { return sizeof WaitRoom; }

bool StdHandle(TStdStream stream, THandle& handle) {
  const __wasi_fd_t descriptor = stream == TStdStream::Input ? 0 : stream == TStdStream::Output ? 1 : 2;
  __wasi_fdstat_t status;
  if (__wasi_fd_fdstat_get(descriptor, &status) != 0) return false;
  handle = descriptor;
  return true;
}

// WASI has no kind for a pipe: a host shows one as of unknown kind.
TFileType FileTypeOf(THandle handle) {
  __wasi_fdstat_t status;
  if (__wasi_fd_fdstat_get(DescriptorOf(handle), &status) != 0) return TFileType::Unknown;
  switch (status.fs_filetype) {
    case __WASI_FILETYPE_CHARACTER_DEVICE: return TFileType::Char;
    case __WASI_FILETYPE_REGULAR_FILE:
    case __WASI_FILETYPE_SOCKET_STREAM:
    case __WASI_FILETYPE_SOCKET_DGRAM:
    case __WASI_FILETYPE_UNKNOWN: return TFileType::DiskOrPipe;
    default: return TFileType::Unknown;
  }
}

std::int32_t ReadSome(THandle handle, unsigned char* buffer, std::int32_t size, std::int32_t& count) {
  const __wasi_iovec_t part{buffer, static_cast<__wasi_size_t>(size)};
  __wasi_size_t n = 0;
  const __wasi_errno_t error = __wasi_fd_read(DescriptorOf(handle), &part, 1, &n);
  count = error == 0 ? static_cast<std::int32_t>(n) : 0;
  return error == 0 ? 0 : LinuxErrorOf(error);
}

// The host ends the run itself at Ctrl+C, as a terminal's signal does: no read
// comes back interrupted. Should one, the run ends with the status of SIGINT.
void EndInterruptedRun() { __wasi_proc_exit(128 + 2); }

std::int32_t WriteSome(THandle handle, const unsigned char* bytes, std::int32_t size, std::int32_t& count) {
  const __wasi_ciovec_t part{bytes, static_cast<__wasi_size_t>(size)};
  __wasi_size_t n = 0;
  const __wasi_errno_t error = __wasi_fd_write(DescriptorOf(handle), &part, 1, &n);
  count = error == 0 ? static_cast<std::int32_t>(n) : 0;
  if (error != 0) return LinuxErrorOf(error);
  // A write that takes nothing would never end: it is a failed write.
  return n == 0 && size > 0 ? LinuxIOError : 0;
}

TErrorCause CauseOfError(std::int32_t error) {
  for (const TErrorCauseOf& cause : ErrorCauses)
    if (cause.Error == error) return cause.Cause;
  return TErrorCause::Other;
}

// The host chooses how the text is shown, and no signal reaches the program.
void PrepareConsole(unsigned) {}

// The module is the program itself, its offsets the host's, from 0.
TModule FindModule(const void*) {
  const char* path = StartName();
  if (*FileNameOf(path) == '\0') path = ProgramPath();
  return {FileNameOf(path), 0, true};
}

void EncodeForErrorStream(char*) {}

void OfferFailureToSystem(TFailureKind, const void*) {}

void WaitForEnterAtLoneConsole() {}

// Frames up from here: this function, the raising function, then the caller
// whose call the failure names.
[[gnu::noinline]] const void* CallSiteOfCaller() {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(HostCallSite(2)));
}

void EndProcess(int status) { __wasi_proc_exit(static_cast<__wasi_exitcode_t>(status)); }

}  // namespace trelvin::platform
