#include "UConsole.h"

#include <cstring>

#include "UConsoleDevice.h"
#include "UFailures.h"
#include "UIOCodes.h"
#include "UNumberToken.h"
#include "platform/UPlatformConsole.h"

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

// The next byte of standard input, or EndOfInput. A byte 26 ends the input for
// good and is never consumed; a failed read is the end for this byte only.
int ReadByte() {
  if (!Input.IsOpen && !OpenInput()) return EndOfInput;
  if (Input.AtEnd) return EndOfInput;
  if (Input.Pos >= Input.Count) {
    Input.Pos = 0;
    Input.Count = 0;
    std::int32_t count = 0;
    if (const std::int32_t error = Device.ReadSome(Input.Handle, Input.Buffer, BufferSize, count); error != 0) {
      // Ctrl+C or Ctrl+Break at a console ends the run here, as the system ends
      // it, with nothing more written: a read cut short is no end of input.
      if (error == platform::ReadInterrupted) Device.EndInterruptedRun();
      PendingIOError = IOCodeOfSystemError(error);
      return EndOfInput;
    }
    if (count == 0) {
      Input.AtEnd = true;
      return EndOfInput;
    }
    Input.Count = count;
  }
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

}  // namespace

namespace console {

bool WriteBytes(std::string_view bytes) {
  if (!Output.IsOpen && !OpenOutput()) return false;
  for (;;) {
    const std::size_t room = static_cast<std::size_t>(BufferSize - Output.Pos);
    if (bytes.size() < room) {
      std::memcpy(Output.Buffer + Output.Pos, bytes.data(), bytes.size());
      Output.Pos += static_cast<std::int32_t>(bytes.size());
      return true;
    }
    std::memcpy(Output.Buffer + Output.Pos, bytes.data(), room);
    bytes.remove_prefix(room);
    const std::int32_t error = WriteAll(Output.Handle, Output.Buffer, BufferSize);
    Output.Pos = 0;
    if (error != 0) {
      PendingIOError = IOCodeOfSystemError(error);  // the rest of these bytes is dropped
      return false;
    }
  }
}

void WriteLineBytes(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces)
    if (!WriteBytes(piece)) break;
  WriteBytes("\r\n");
}

void EndStatementFlush() {
  if (Output.IsOpen && Output.FlushAtStatementEnd) WriteOut();
}

TExtended ReadNumber() {
  int b;
  do b = ReadByte();
  while (b != EndOfInput && b <= ' ');
  if (b == EndOfInput) return TExtended(0);

  // A token longer than the buffer is consumed whole and is malformed.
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
  TExtended value;
  if (tooLong || !ValueOfNumberToken({token, length}, value)) {
    PendingIOError = InvalidNumericInput;
    return TExtended(0);
  }
  return value;
}

void DiscardLine() {
  for (;;) {
    int b = ReadByte();
    if (b == '\n' || b == EndOfInput) return;
    if (b == '\r') {
      b = ReadByte();
      if (b == '\n' || b == EndOfInput) return;
      PutBack();
    }
  }
}

}  // namespace console

[[gnu::noinline]] void CheckIO() {
  if (PendingIOError == 0) [[likely]]
    return;
  const std::int32_t code = PendingIOError;
  PendingIOError = 0;
  throw MakeIOFailure(code, __builtin_return_address(0));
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
