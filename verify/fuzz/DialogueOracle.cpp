#include "verify/fuzz/DialogueOracle.h"

#include <errno.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "verify/cases/FailureReport.h"
#include "verify/cases/Texts.h"
#include "verify/differential/UReferenceComparison.h"
#include "verify/fuzz/FuzzSupport.h"
#include "verify/support/UMemoryConsole.h"

namespace trelvin::fuzz {
namespace {

using verify::Escaped;

using verify::AnalyserNoTriangle;
using verify::CheckNoTriangle;
using verify::KindWords;
using verify::TriangleWord;

constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t OutputBufferSize = 128;

// How far the output of a run got, in the order the flows write.
enum class TStage { Prompts, KindLine, FinalLine };

struct TOutput {
  std::vector<std::string_view> Statements;  // the bytes of each console statement that wrote
  TStage Stage = TStage::Prompts;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One altitude as FormatFixed writes it with width 0 and three decimals: the fixed
// form without a sign (an altitude is positive) or the scientific form, which
// starts with the blank of its sign and is used from 2^120 (E = 36) on.
struct TNumberText {
  bool Scientific;
  double Value;
};

bool ParseNumberText(std::string_view line, std::size_t& pos, TNumberText& number) {
  const std::size_t start = pos;
  if (pos < line.size() && line[pos] == ' ') {
    const std::string_view text = line.substr(pos, 10);
    if (text.size() != 10 || !IsDigit(text[1]) || text[1] == '0' || text[2] != '.' || !IsDigit(text[3]) ||
        text[4] != 'E' || text[5] != '+' || !IsDigit(text[6]) || !IsDigit(text[7]) || !IsDigit(text[8]) ||
        !IsDigit(text[9]))
      return false;
    const int exponent = std::atoi(std::string(text.substr(6)).c_str());
    if (exponent < 36 || exponent > 308) return false;  // the range of doubles in the scientific form
    number.Scientific = true;
    pos += 10;
  } else {
    std::size_t digits = 0;
    while (pos < line.size() && IsDigit(line[pos])) ++pos, ++digits;
    if (digits == 0 || digits > 37) return false;  // below 2^120: at most 37 integer digits
    if (digits > 1 && line[start] == '0') return false;
    if (pos + 4 > line.size() || line[pos] != '.' || !IsDigit(line[pos + 1]) || !IsDigit(line[pos + 2]) ||
        !IsDigit(line[pos + 3]))
      return false;
    pos += 4;
    number.Scientific = false;
  }
  number.Value = std::strtod(std::string(line.substr(start, pos - start)).c_str(), nullptr);
  return true;
}

// Three number texts one blank apart, never increasing: every scientific text
// stands for more than every fixed one.
void CheckAltitudeLine(std::string_view line) {
  TNumberText numbers[3];
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (pos >= line.size() || line[pos++] != ' '))
      Violation("altitude line \"%s\": no blank after value %d", Escaped(line).c_str(), i);
    if (!ParseNumberText(line, pos, numbers[i]))
      Violation("altitude line \"%s\": value %d is no number text", Escaped(line).c_str(), i + 1);
  }
  if (pos != line.size()) Violation("altitude line \"%s\": text after the third value", Escaped(line).c_str());
  for (int i = 0; i + 1 < 3; ++i) {
    const TNumberText &left = numbers[i], &right = numbers[i + 1];
    if ((!left.Scientific && right.Scientific) || (left.Scientific == right.Scientific && left.Value < right.Value))
      Violation("altitude line \"%s\": the values increase", Escaped(line).c_str());
  }
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Splits standard output into the statements that wrote it; anything that is not a
// prefix of a normal run of the program is a violation.
TOutput ParseOutput(TProgram program, std::string_view output) {
  TOutput parsed;
  std::string_view rest = output;
  auto take = [&](std::size_t length) {
    parsed.Statements.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  };
  for (int point = 0; point < 3; ++point) {
    const std::string prompt = verify::Prompt(point);
    if (rest.empty()) return parsed;
    if (!StartsWith(rest, prompt))
      Violation("output \"%s\": a prompt missing or out of order", Escaped(output).c_str());
    take(prompt.size());
  }
  if (rest.empty()) return parsed;

  const std::string_view noTriangle = program == TProgram::Check ? CheckNoTriangle : AnalyserNoTriangle;
  if (rest.size() == noTriangle.size() + 2 && StartsWith(rest, noTriangle) &&
      rest.substr(noTriangle.size()) == LineEnd) {
    take(rest.size());
    parsed.Stage = TStage::FinalLine;
    return parsed;
  }
  if (program == TProgram::Check || !StartsWith(rest, TriangleWord))
    Violation("output \"%s\": unexpected text after the third prompt", Escaped(output).c_str());
  take(TriangleWord.size());

  bool kindFound = false;
  for (const std::string_view kind : KindWords) {
    if (StartsWith(rest, kind) && rest.substr(kind.size(), 2) == LineEnd) {
      take(kind.size() + 2);
      kindFound = true;
      break;
    }
  }
  if (!kindFound) Violation("output \"%s\": no kind word after the triangle word", Escaped(output).c_str());
  parsed.Stage = TStage::KindLine;
  if (rest.empty()) return parsed;

  const std::size_t lineEnd = rest.find(LineEnd);
  if (lineEnd == std::string_view::npos || lineEnd + 2 != rest.size())
    Violation("output \"%s\": the altitude line is not the one last line", Escaped(output).c_str());
  CheckAltitudeLine(rest.substr(0, lineEnd));
  take(rest.size());
  parsed.Stage = TStage::FinalLine;
  return parsed;
}

// At a character device every statement is written out at its end, in one write;
// to a pipe, output leaves in full buffers of 128 bytes and one rest at the end.
void CheckWrites(const verify::TMemoryConsole& console, const TOutput& output) {
  const std::vector<std::string>& writes = console.OutputWrites;
  if (console.OutputType == platform::TFileType::Char) {
    bool same = writes.size() == output.Statements.size();
    for (std::size_t i = 0; same && i < writes.size(); ++i) same = writes[i] == output.Statements[i];
    if (!same) Violation("character device: %zu writes for %zu statements", writes.size(), output.Statements.size());
    return;
  }
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const bool last = i + 1 == writes.size();
    if (last ? writes[i].empty() || writes[i].size() > OutputBufferSize : writes[i].size() != OutputBufferSize)
      Violation("pipe: write %zu of %zu holds %zu bytes", i + 1, writes.size(), writes[i].size());
  }
}

std::string_view ModuleName() {
  const std::string_view path = program_invocation_name;
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

struct TFailureKind {
  std::string_view ClassName;
  std::string_view Message;
};
// In memory no read or write fails, so the only I/O failure is a malformed number.
// No computation of the flows divides by zero, on any input: EZeroDivide is not here.
constexpr TFailureKind FailureKinds[] = {
    {"EInOutError", "Invalid numeric input"},
    {"EInvalidOp", "Invalid floating point operation"},
    {"EOverflow", "Floating point overflow"},
};

const TFailureKind& ParseFailureReport(std::string_view report) {
  const std::optional<verify::TFailureReport> parsed = verify::ParseStandardError(report);
  if (!parsed) Violation("report \"%s\": not a failure report", Escaped(report).c_str());
  if (parsed->Module != ModuleName()) Violation("report \"%s\": not the module's name", Escaped(report).c_str());
  for (const TFailureKind& kind : FailureKinds) {
    if (parsed->ClassName != kind.ClassName) continue;
    if (parsed->MessageLine != verify::MessageLineOf(kind.Message))
      Violation("report \"%s\": not the message of its class", Escaped(report).c_str());
    return kind;
  }
  Violation("report \"%s\": not a failure report of these programs", Escaped(report).c_str());
}

}  // namespace

void RunDialogue(TProgram program, void (*flow)(), const std::uint8_t* data, std::size_t size) {
  verify::TMemoryConsole console;
  console.OutputType = size > 0 && (data[0] & 1) != 0 ? platform::TFileType::Char : platform::TFileType::DiskOrPipe;
  if (size > 0) console.Input.assign(reinterpret_cast<const char*>(data) + 1, size - 1);

  const int status = verify::RunInMemory(console, flow);
  const TOutput output = ParseOutput(program, console.Output);
  CheckWrites(console, output);
  const std::size_t prompts = std::min<std::size_t>(output.Statements.size(), 3);

  if (status == 0) {
    if (!console.Error.empty()) Violation("status 0 with standard error \"%s\"", Escaped(console.Error).c_str());
    // The check says nothing more for a triangle; the analyser always writes its report.
    const bool complete = output.Stage == TStage::FinalLine ||
                          (program == TProgram::Check && output.Stage == TStage::Prompts && prompts == 3);
    if (!complete) Violation("status 0 after the incomplete output \"%s\"", Escaped(console.Output).c_str());
    return;
  }
  if (status != 1) Violation("exit status %d", status);

  const TFailureKind& failure = ParseFailureReport(console.Error);
  // The last line of a run is followed only by the pause, which cannot fail here.
  if (output.Stage == TStage::FinalLine || prompts == 0)
    Violation("%s after the output \"%s\"", std::string(failure.ClassName).c_str(), Escaped(console.Output).c_str());
  // An infinite coordinate makes the measures invalid once all three points are read.
  if (failure.ClassName == "EInvalidOp" && !(output.Stage == TStage::Prompts && prompts == 3))
    Violation("EInvalidOp after the output \"%s\"", Escaped(console.Output).c_str());
  // Reading fails only at a point, right after its prompt.
  if (failure.ClassName == "EInOutError" && output.Stage != TStage::Prompts)
    Violation("EInOutError after the output \"%s\"", Escaped(console.Output).c_str());
}

}  // namespace trelvin::fuzz
