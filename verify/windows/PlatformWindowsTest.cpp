// The Windows platform layer: the decisions it takes from the system's answers,
// given answers that no console gives on demand, and the kinds of the handles it
// is given.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "core/platform/UPlatformStreams.h"
#include "core/platform/UPlatformWindows.h"

namespace trelvin {
namespace {

// Ctrl+C or Ctrl+Break at a console cuts ReadConsoleA short, whether it fails or
// comes back with nothing: no end of input, after which the run would go on.
TEST(PlatformConsoleRead, TellsAnInterruptedReadFromTheEndOfInput) {
  struct TCase {
    const char* Name;
    bool Read;
    DWORD BytesRead;
    DWORD LastError;
    std::int32_t Result;
    std::int32_t Count;
  };
  const TCase cases[] = {
      {"aborted, the read failed", false, 0, ERROR_OPERATION_ABORTED, platform::ReadInterrupted, 0},
      {"aborted, nothing read", true, 0, ERROR_OPERATION_ABORTED, platform::ReadInterrupted, 0},
      {"nothing read, no error: the end of input", true, 0, ERROR_SUCCESS, 0, 0},
      {"a line", true, 5, ERROR_SUCCESS, 0, 5},
      {"a full buffer", true, 128, ERROR_SUCCESS, 0, 128},
      {"another failure", false, 0, ERROR_INVALID_HANDLE, ERROR_INVALID_HANDLE, 0},
      {"another failure, with a count left over", false, 7, ERROR_NOT_ENOUGH_MEMORY, ERROR_NOT_ENOUGH_MEMORY, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::int32_t count = -1;
    EXPECT_EQ(platform::ConsoleReadOutcome(c.Read, c.BytesRead, c.LastError, count), c.Result);
    EXPECT_EQ(count, c.Count);
  }
}

// A failed run waits for Enter only where its console would close with it: the
// only process on it, reading from it.
TEST(PlatformLoneConsole, IsTheOnlyProcessOnTheConsoleItReads) {
  struct TCase {
    const char* Name;
    DWORD ConsoleProcesses;
    bool InputIsConsole;
    bool Waits;
  };
  const TCase cases[] = {
      {"started from Explorer or a shortcut", 1, true, true},
      {"alone on a console, input from a pipe or a file", 1, false, false},
      {"started from cmd or PowerShell", 2, true, false},
      {"started from a batch file under cmd", 3, true, false},
      {"from a shell, input from a pipe or a file", 2, false, false},
      {"no console", 0, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(platform::WaitsAtLoneConsole(c.ConsoleProcesses, c.InputIsConsole), c.Waits);
  }
}

platform::THandle Value(HANDLE handle) { return reinterpret_cast<platform::THandle>(handle); }

// Only a character device is written out at the end of every statement: a pipe
// taken for one would still give the same bytes, one write per statement.
TEST(PlatformStreams, KnowTheirKinds) {
  HANDLE readEnd, writeEnd;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  char folder[MAX_PATH], path[MAX_PATH];
  ASSERT_NE(GetTempPathA(sizeof folder, folder), 0u);
  ASSERT_NE(GetTempFileNameA(folder, "tv", 0, path), 0u);
  const HANDLE disk = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(disk, INVALID_HANDLE_VALUE);
  const HANDLE null =
      CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(null, INVALID_HANDLE_VALUE);
  const struct {
    const char* Name;
    HANDLE Handle;
    platform::TFileType Kind;
  } cases[] = {
      {"a pipe's read end", readEnd, platform::TFileType::DiskOrPipe},
      {"a pipe's write end", writeEnd, platform::TFileType::DiskOrPipe},
      {"a disk file", disk, platform::TFileType::DiskOrPipe},
      {"NUL", null, platform::TFileType::Char},
      {"an invalid handle", INVALID_HANDLE_VALUE, platform::TFileType::Unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(platform::FileTypeOf(Value(c.Handle)), c.Kind);
  }
  for (const HANDLE handle : {readEnd, writeEnd, disk, null}) CloseHandle(handle);
}

}  // namespace
}  // namespace trelvin
