// Runs a built program as a separate process, with each standard stream chosen by
// the test (a pipe, a file, a closed descriptor, a pipe nobody reads), and returns
// the bytes it wrote and its exit status.
#pragma once

#include <string>

#include "verify/cases/Cases.h"
#include "verify/cases/Cp1251.h"
#include "verify/cases/FailureReport.h"
#include "verify/cases/Texts.h"

namespace trelvin::verify {

enum class TStream {
  Pipe,        // a pipe: the test writes standard input, or reads the output
  Closed,      // the descriptor is not open in the program
  DevFull,     // /dev/full: a character device on which every write fails
  BrokenPipe,  // a pipe whose reading end is closed before the program starts
  Directory,   // a directory, opened for reading
  Sealed,      // a file sealed against writing: every write is refused (EPERM)
  File,        // an empty regular file on disk; an output's bytes are read back from it after the run
};

struct TRunOptions {
  std::string Input;
  TStream StandardInput = TStream::Pipe;
  TStream StandardOutput = TStream::Pipe;
  TStream StandardError = TStream::Pipe;
  std::string Name;         // the name the program is started by; its own path when empty
  bool NoName = false;      // started with an empty argument list, not even a name
  long FileSizeLimit = -1;  // RLIMIT_FSIZE of the program in bytes; none when negative
};

struct TRunResult {
  std::string Output;
  std::string Error;
  int ExitStatus = -1;  // -1 when the program did not exit normally
};

TRunResult RunProgram(const std::string& path, const TRunOptions& options);

// In a child process: replaces it with the program, started by `name`, or with an
// empty argument list when name is null. Where the programs are built for another
// machine, through TRELVIN_PROGRAM_EMULATOR, which gives the name on (an empty one
// for none). Returns only when that fails.
void ExecuteProgram(const std::string& path, const char* name);

// Runs the program on the case's input through pipes and checks every byte: the
// prompts it reaches, `output` after them, its report and its exit status.
void ExpectDialogue(const char* path, const TDialogueCase& dialogue, const std::string& output);

}  // namespace trelvin::verify
