// The console dialogue: the two standard streams, their 128-byte buffers, the
// console statements, and the pending I/O error that ends a statement.
//
// A console statement (WriteText, WriteLine, ReadPoint, WaitForEnter) does its
// reading or writing, then (when it wrote) the end-of-statement flush, then
// CheckIO. A failed operation inside a statement only stores its code; the CheckIO
// at the end turns it into the failure.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/UTypes.h"

namespace trelvin {

// The code of the last failed console operation, 0 while none has failed. One
// per thread, as the console's contract has it: the failure it stands for is
// raised by CheckIO on the thread whose statement failed, and a statement on one
// thread never sees a code that another left. A program runs one thread, so in a
// run this is one code; it costs one load on Linux, and MinGW's emulated
// thread-local storage a call in each CheckIO.
extern thread_local std::int32_t PendingIOError;

void SetUpConsole();

// Raises EInOutError for the pending code, with its own call site (its return
// address) as FailureAddress.
void CheckIO();

// Drops the pending code without raising it, for a failure that cut its
// statement short and is reported instead.
inline void DropPendingIOError() { PendingIOError = 0; }

namespace console {
// The writing of WriteText and WriteLine, each with its end-of-statement flush. A
// line is its pieces one after another, then CR LF; a failed write drops the rest
// of the text, of all its pieces, and the line end is then written the same way.
void WriteTextStatement(std::string_view text);
void WriteLineStatement(std::initializer_list<std::string_view> pieces);
TExtended ReadNumber();
void DiscardLine();
}  // namespace console

// The console statements. CheckIO takes the failure's address from its own call
// site, so that call must lie in the flow that runs the statement, one call for
// each statement: the statements (and AskForPoints, which bundles some for the
// flows) are always inlined, and the empty asm after the call keeps the compiler
// from turning it into a jump where a statement ends a flow, which would give
// CheckIO the flow's caller as its call site.
namespace console {
[[gnu::always_inline]] inline void CheckIOInFlow() {
  CheckIO();
  asm volatile("");
}
}  // namespace console

[[gnu::always_inline]] inline void WriteText(std::string_view text) {
  console::WriteTextStatement(text);
  console::CheckIOInFlow();
}

// Writes the pieces one after another, then CR LF: one statement, one flush.
[[gnu::always_inline]] inline void WriteLine(std::initializer_list<std::string_view> pieces) {
  console::WriteLineStatement(pieces);
  console::CheckIOInFlow();
}
[[gnu::always_inline]] inline void WriteLine(std::string_view text) { WriteLine({text}); }

// X is stored (and may overflow) before Y is read.
[[gnu::always_inline]] inline TPointXY ReadPoint() {
  TPointXY point;
  point.X = StoreDouble(console::ReadNumber());
  point.Y = StoreDouble(console::ReadNumber());
  console::DiscardLine();
  console::CheckIOInFlow();
  return point;
}

[[gnu::always_inline]] inline void WaitForEnter() {
  console::DiscardLine();
  console::CheckIOInFlow();
}

// Writes out the waiting output whatever the kind of stream.
void FlushOutput();
// End of the run: writes out what is still waiting; a failure here is not reported.
void CloseStandardStreams();

// Writes the bytes straight to standard error, bypassing the console buffers.
void WriteStandardError(std::string_view bytes);

// After a failure's report: at a console that closes with the program, waits for
// a fresh Enter so that the report can be read (the device's
// WaitForEnterAtLoneConsole).
void WaitAfterFailureReport();

}  // namespace trelvin
