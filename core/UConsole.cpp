#include "core/UConsole.h"

#include <cstring>

#include "core/platform/UPlatformConsole.h"
#include "core/UConsoleDevice.h"
#include "core/UFailures.h"
#include "core/UIOCodes.h"
#include "core/UNumberToken.h"
#include "core/USystemErrors.h"

namespace trelvin {

thread_local std::int32_t PendingIOError = 0;

namespace {

constexpr std::int32_t BufferSize = 128;
constexpr int EndOfInput = -1;
constexpr unsigned char CtrlZ = 26;

struct TConsoleStream {
  platform::THandle Handle = -1;
  bool IsOpen = false;
  unsigned char Buffer[BufferSize];
  std::int32_t Pos = 0;              // input: next byte to hand out; output: bytes waiting
  std::int32_t Count = 0;            // input only: valid bytes in Buffer
  bool AtEnd = false;                // input only: stays set once reached
  bool FlushAtStatementEnd = false;  // output only: a character device
};

TConsoleDevice Device = SystemConsoleDevice;
TConsoleStream Input;
TConsoleStream Output;

bool OpenInput() {
  if (!Device.StdHandle(platform::TStdStream::Input, Input.Handle)) {
    PendingIOError = CannotOpenInput;
    return false;
  }
  Input.Pos = 0;
  Input.Count = 0;
  Input.AtEnd = false;
  Input.IsOpen = true;
  return true;
}

bool OpenOutput() {
  platform::THandle handle;
  if (!Device.StdHandle(platform::TStdStream::Output, handle)) {
    PendingIOError = CannotOpenOutput;
    return false;
  }
  const platform::TFileType type = Device.FileTypeOf(handle);
  if (type == platform::TFileType::Unknown) {
    PendingIOError = CannotOpenOutput;
    return false;
  }
  Output.Handle = handle;
  Output.FlushAtStatementEnd = type == platform::TFileType::Char;
  Output.Pos = 0;
  Output.IsOpen = true;
  return true;
}

// FillInput past its fast path: opens the stream, or refills the empty buffer.
[[gnu::noinline]] bool RefillInput() {
  if (!Input.IsOpen && !OpenInput()) return false;
  if (Input.AtEnd) return false;
  if (Input.Pos < Input.Count) return true;
  Input.Pos = 0;
  Input.Count = 0;
  std::int32_t count = 0;
  if (const std::int32_t error = Device.ReadSome(Input.Handle, Input.Buffer, BufferSize, count); error != 0) {
    // Ctrl+C or Ctrl+Break at a console ends the run here, as the system ends
    // it, with nothing more written: a read cut short is no end of input.
    if (error == platform::ReadInterrupted) Device.EndInterruptedRun();
    PendingIOError = IOCodeOfSystemError(error);
    return false;
  }
  if (count == 0) {
    Input.AtEnd = true;
    return false;
  }
  Input.Count = count;
  return true;
}

// Makes a byte wait in Buffer: opens standard input at its first use, and refills
// the empty buffer with one system read. False at the end of input: for good once
// a read gave zero bytes, or for this byte only (the stream cannot be opened, or
// the read failed). A byte 26 is the readers' to find: it is never consumed, so
// every reader that comes to it ends the input there.
bool FillInput() {
  // Fast path: bytes wait, so the stream is open.
  if (Input.Pos < Input.Count) [[likely]]
    return true;
  return RefillInput();
}

// The next byte of standard input, or EndOfInput. A byte 26 ends the input for
// good and is never consumed; a failed read is the end for this byte only.
int ReadByte() {
  if (!FillInput()) return EndOfInput;
  const unsigned char b = Input.Buffer[Input.Pos];
  if (b == CtrlZ) {
    Input.AtEnd = true;
    return EndOfInput;
  }
  ++Input.Pos;
  return b;
}

// Only ever done for the byte just read, which is still in Buffer.
void PutBack() { --Input.Pos; }

// The value of a token that fits NumberTokenCapacity; a malformed one stores its
// code and reads as 0.
TExtended ValueOfToken(std::string_view token) {
  TExtended value;
  if (!ValueOfNumberToken(token, value)) {
    PendingIOError = InvalidNumericInput;
    return TExtended(0);
  }
  return value;
}

// ReadNumber byte by byte, for a token that goes on past the buffer's bytes, through
// the refills it takes, or that is too long for the token buffer: such a token is
// consumed whole and is malformed.
[[gnu::noinline]] TExtended ReadNumberByBytes() {
  int b;
  do b = ReadByte();
  while (b != EndOfInput && b <= ' ');
  if (b == EndOfInput) return TExtended(0);

  char token[NumberTokenCapacity];
  std::size_t length = 0;
  bool tooLong = false;
  for (;;) {
    if (length < NumberTokenCapacity)
      token[length++] = static_cast<char>(b);
    else
      tooLong = true;
    b = ReadByte();
    if (b == EndOfInput) break;
    if (b <= ' ') {
      PutBack();
      break;
    }
  }
  if (tooLong) {
    PendingIOError = InvalidNumericInput;
    return TExtended(0);
  }
  return ValueOfToken({token, length});
}

// Every byte, in as many system writes as it takes: a write may take only part of
// them. Returns 0 or the error number of the write that failed.
std::int32_t WriteAll(platform::THandle handle, const unsigned char* bytes, std::int32_t size) {
  while (size > 0) {
    std::int32_t count = 0;
    if (const std::int32_t error = Device.WriteSome(handle, bytes, size, count); error != 0) return error;
    bytes += count;
    size -= count;
  }
  return 0;
}

void WriteOut() {
  if (Output.Pos == 0) return;
  const std::int32_t error = WriteAll(Output.Handle, Output.Buffer, Output.Pos);
  Output.Pos = 0;
  if (error != 0) PendingIOError = IOCodeOfSystemError(error);
}

// The free room in the output buffer: a write of fewer bytes leaves it not full.
std::size_t OutputRoom() { return static_cast<std::size_t>(BufferSize - Output.Pos); }

// The full buffer written out. False when a write failed: its code is pending.
[[gnu::noinline]] bool WriteOutFullBuffer() {
  const std::int32_t error = WriteAll(Output.Handle, Output.Buffer, BufferSize);
  Output.Pos = 0;
  if (error == 0) return true;
  PendingIOError = IOCodeOfSystemError(error);
  return false;
}

// WriteBytes and WriteLineBytes past their fast paths: the pieces one after
// another, each opening the stream while it is not open, and each buffer that
// fills written out. False when the stream could not be opened or a write failed:
// the rest of the pieces is dropped.
[[gnu::noinline]] bool WriteThroughBuffer(std::initializer_list<std::string_view> pieces) {
  for (std::string_view bytes : pieces) {
    if (!Output.IsOpen && !OpenOutput()) return false;
    // As long as the bytes fill the buffer: as many as fit, then the buffer written out.
    while (bytes.size() >= OutputRoom()) {
      const std::size_t room = OutputRoom();
      std::memcpy(Output.Buffer + Output.Pos, bytes.data(), room);
      bytes.remove_prefix(room);
      if (!WriteOutFullBuffer()) return false;
    }
    std::memcpy(Output.Buffer + Output.Pos, bytes.data(), bytes.size());
    Output.Pos += static_cast<std::int32_t>(bytes.size());
  }
  return true;
}

// The token that begins at token, a byte of the buffer above ' '. Fast path: the
// token ends inside the buffer and fits the token buffer; it is converted where it
// lies, and the byte after it stays unread, as if put back (a byte 26 ends the
// input when it is read again). Otherwise it is read byte by byte from its start.
[[gnu::always_inline]] inline TExtended ReadTokenFrom(const unsigned char* token) {
  const unsigned char* p = token;
  const unsigned char* const end = Input.Buffer + Input.Count;
  while (p != end && *p > ' ') ++p;
  const auto length = static_cast<std::size_t>(p - token);
  if (p != end && length <= NumberTokenCapacity) [[likely]] {
    Input.Pos = static_cast<std::int32_t>(p - Input.Buffer);
    return ValueOfToken({reinterpret_cast<const char*>(token), length});
  }
  Input.Pos = static_cast<std::int32_t>(token - Input.Buffer);
  return ReadNumberByBytes();
}

// ReadNumber past its fast path: the blanks before the token through as many
// refills as they fill, then the token.
[[gnu::noinline]] TExtended ReadNumberThroughRefills() {
  const unsigned char* p;
  do {
    if (!FillInput()) return TExtended(0);
    p = Input.Buffer + Input.Pos;
    const unsigned char* const end = Input.Buffer + Input.Count;
    while (p != end && *p <= ' ' && *p != CtrlZ) ++p;
    Input.Pos = static_cast<std::int32_t>(p - Input.Buffer);
  } while (Input.Pos == Input.Count);
  if (*p == CtrlZ) {
    Input.AtEnd = true;
    return TExtended(0);
  }
  return ReadTokenFrom(p);
}

constexpr std::string_view LineEnd = "\r\n";

// False when the bytes, or the rest of them, were dropped: the stream could not be
// opened or a system write failed.
bool WriteBytes(std::string_view bytes) {
  // Fast path: the stream is open and the bytes fit its free room.
  if (Output.IsOpen && bytes.size() < OutputRoom()) [[likely]] {
    std::memcpy(Output.Buffer + Output.Pos, bytes.data(), bytes.size());
    Output.Pos += static_cast<std::int32_t>(bytes.size());
    return true;
  }
  return WriteThroughBuffer({bytes});
}

// The pieces one after another, then CR LF. A failed write drops the rest of the
// text, of all its pieces; the line end is then written the same way.
void WriteLineBytes(std::initializer_list<std::string_view> pieces) {
  // Fast path: the stream is open and the whole line, its end too, fits its free room.
  std::size_t size = LineEnd.size();
  for (const std::string_view piece : pieces) size += piece.size();
  if (Output.IsOpen && size < OutputRoom()) [[likely]] {
    unsigned char* out = Output.Buffer + Output.Pos;
    for (const std::string_view piece : pieces) {
      std::memcpy(out, piece.data(), piece.size());
      out += piece.size();
    }
    std::memcpy(out, LineEnd.data(), LineEnd.size());
    Output.Pos += static_cast<std::int32_t>(size);
    return;
  }
  WriteThroughBuffer(pieces);
  WriteBytes(LineEnd);
}

// At a character device every statement that writes is written out at its end.
void EndStatementFlush() {
  if (Output.IsOpen && Output.FlushAtStatementEnd) WriteOut();
}

}  // namespace

namespace console {

void WriteTextStatement(std::string_view text) {
  WriteBytes(text);
  EndStatementFlush();
}

void WriteLineStatement(std::initializer_list<std::string_view> pieces) {
  WriteLineBytes(pieces);
  EndStatementFlush();
}

TExtended ReadNumber() {
  // Fast path: the blanks end inside the buffer (so the stream is open), at the
  // token's first byte.
  const unsigned char* p = Input.Buffer + Input.Pos;
  const unsigned char* const end = Input.Buffer + Input.Count;
  while (p != end && *p <= ' ' && *p != CtrlZ) ++p;
  if (p != end && *p > ' ') [[likely]]
    return ReadTokenFrom(p);
  return ReadNumberThroughRefills();
}

void DiscardLine() {
  // Up to the first line feed, through as many refills as it takes: a carriage
  // return before it is part of the line end, one before any other byte is part of
  // the line. A byte 26 ends the input instead.
  while (FillInput()) {
    const unsigned char* p = Input.Buffer + Input.Pos;
    const unsigned char* const end = Input.Buffer + Input.Count;
    while (p != end && *p != '\n' && *p != CtrlZ) ++p;
    Input.Pos = static_cast<std::int32_t>(p - Input.Buffer);
    if (p != end) {
      if (*p == CtrlZ)
        Input.AtEnd = true;
      else
        ++Input.Pos;
      return;
    }
  }
}

}  // namespace console

namespace {

// CheckIO past its fast path: takes the pending code and raises its failure at the
// address given.
[[noreturn, gnu::noinline]] void RaisePendingIOError(const void* address) {
  const std::int32_t code = PendingIOError;
  PendingIOError = 0;
  throw MakeIOFailure(code, address);
}

}  // namespace

[[gnu::noinline]] void CheckIO() {
  // Fast path: nothing is pending, and nothing is done.
  if (PendingIOError != 0) [[unlikely]]
    RaisePendingIOError(TRELVIN_CALLER_ADDRESS());
}

void SetUpConsole() { platform::PrepareConsole(1251); }

void FlushOutput() {
  if (Output.IsOpen) WriteOut();
}

void CloseStandardStreams() {
  FlushOutput();
  PendingIOError = 0;
}

void WriteStandardError(std::string_view bytes) {
  platform::THandle handle;
  if (Device.StdHandle(platform::TStdStream::Error, handle))
    WriteAll(handle, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::int32_t>(bytes.size()));
}

void WaitAfterFailureReport() { Device.WaitForEnterAtLoneConsole(); }

void ResetConsole(const TConsoleDevice& device) {
  Device = device;
  Input = TConsoleStream{};
  Output = TConsoleStream{};
  PendingIOError = 0;
}

}  // namespace trelvin
