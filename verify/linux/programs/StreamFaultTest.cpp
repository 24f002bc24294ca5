#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "verify/linux/programs/ProgramRunner.h"

namespace trelvin::verify {
namespace {

struct TFaultCase {
  const char* Name;
  TRunOptions Options;
  std::size_t OutputKept;  // bytes of the prompts that reach standard output
  const char* Message;     // the second line of the report, without its full stop
};

struct TProgram {
  const char* Path;
  const char* Module;
};

void PrintTo(const TProgram& program, std::ostream* out) { *out << program.Module; }
void PrintTo(const TFaultCase& fault, std::ostream* out) { *out << fault.Name; }

class StreamFault : public testing::TestWithParam<std::tuple<TProgram, TFaultCase>> {};

TEST_P(StreamFault, IsReportedAndKeepsWhatWasWritten) {
  const auto& [program, fault] = GetParam();
  const TRunResult result = RunProgram(program.Path, fault.Options);
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_EQ(result.Output, Prompts.substr(0, fault.OutputKept));
  if (fault.Options.StandardError == TStream::Closed) {
    EXPECT_EQ(result.Error, "");
  } else {
    EXPECT_EQ(WithoutAddress(result.Error), ReportOf(program.Module, "EInOutError", fault.Message));
  }
}

const TFaultCase Faults[] = {
    {"DevFull", {.Input = "0 0\n3 0\n0 4\n\n", .StandardOutput = TStream::DevFull}, 0, "Disk full"},
    {"SealedFile", {.Input = "0 0\n3 0\n0 4\n\n", .StandardOutput = TStream::Sealed}, 0, "File access denied"},
    {"BrokenPipe", {.Input = "0 0\n3 0\n0 4\n\n", .StandardOutput = TStream::BrokenPipe}, 0, "I/O error 32"},
    {"OutputClosed", {.Input = "0 0\n3 0\n0 4\n\n", .StandardOutput = TStream::Closed}, 0, "I/O error 105"},
    {"InputClosed", {.StandardInput = TStream::Closed}, 28, "I/O error 104"},
    {"InputADirectory", {.StandardInput = TStream::Directory}, 28, "I/O error 21"},
    {"ErrorClosed", {.Input = "0 0\nx 0\n", .StandardError = TStream::Closed}, 56, ""},
    // A file may grow no further: the write fails with EFBIG (27) instead of a signal ending the process.
    {"FileSizeLimitZero",
     {.Input = "0 0\n3 0\n0 4\n\n", .StandardOutput = TStream::File, .FileSizeLimit = 0},
     0,
     "I/O error 27"},
    {"FileSizeLimitWithinTheOutput",
     {.Input = "0 0\n3 0\n0 4\n\n", .StandardOutput = TStream::File, .FileSizeLimit = 50},
     50,
     "I/O error 27"},
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, StreamFault,
                         testing::Combine(testing::Values(TProgram{TRELVIN_CHECK_PATH, "trelvin_check"},
                                                          TProgram{TRELVIN_ANALYSER_PATH, "trelvin"}),
                                          testing::ValuesIn(Faults)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).Module) + "_" + std::get<1>(p.param).Name;
                         });

// The report names the file the program was started by; a name without a file part
// gives way to the executable's own file name. The report is Windows-1251, and so
// is a UTF-8 name whose characters all have a byte there; any other name is shown
// as it was given.
struct TStartName {
  const char* Name;
  std::string StartedAs;
  std::optional<std::string> Module;  // none: the program's own file name
};

void PrintTo(const TStartName& start, std::ostream* out) { *out << start.Name; }

class StartName : public testing::TestWithParam<std::tuple<TProgram, TStartName>> {};

TEST_P(StartName, NamesTheModuleInTheReport) {
  const auto& [program, start] = GetParam();
  const TRunResult result = RunProgram(program.Path, {.Input = "x 1\n", .Name = start.StartedAs});
  EXPECT_EQ(WithoutAddress(result.Error),
            ReportOf(start.Module.value_or(program.Module), "EInOutError", "Invalid numeric input"));
  EXPECT_EQ(result.ExitStatus, 1);
}

const TStartName StartNames[] = {
    {"Renamed", "dir/x.renamed", "x.renamed"},
    {"DirectoryOnly", "dir/", std::nullopt},
    {"Root", "/", std::nullopt},
    {"DoubleSlashAtTheEnd", "a/b//", std::nullopt},
    {"Cyrillic", "dir/треугольник", Cp1251("треугольник")},
    {"CyrillicAndOtherLettersOfTheCodePage", "Ёлка-№1€", Cp1251("Ёлка-№1€")},
    // 261 characters, 263 bytes of UTF-8: the report shows the first 260 characters.
    {"CyrillicCutAt260", "dir/" + std::string(259, 'x') + "яя", std::string(259, 'x') + Cp1251("я")},
    {"NotAllInTheCodePage", "dir/треугольник-三角", "треугольник-三角"},
    {"NotUtf8", "dir/\xF2\xF0\xE5x", "\xF2\xF0\xE5x"},
    {"CutUtf8", "dir/тр\xD0", "тр\xD0"},
    {"OverlongUtf8", "dir/\xC0\xAF", "\xC0\xAF"},
    {"Surrogate", "dir/\xED\xA0\x80", "\xED\xA0\x80"},
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, StartName,
                         testing::Combine(testing::Values(TProgram{TRELVIN_CHECK_PATH, "trelvin_check"},
                                                          TProgram{TRELVIN_ANALYSER_PATH, "trelvin"}),
                                          testing::ValuesIn(StartNames)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).Module) + "_" + std::get<1>(p.param).Name;
                         });

}  // namespace
}  // namespace trelvin::verify
