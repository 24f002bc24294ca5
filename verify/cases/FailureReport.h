// The failure report as the tests read it:
//   "Exception <class> in module <module> at <8 upper-case hex digits>.\r\n<message>\r\n"
// and on standard error one more "\r\n". The message line carries the full stop
// that the report adds to a message without one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelvin::verify {

struct TFailureReport {
  std::string ClassName;
  std::string Module;
  std::string Address;      // the eight hexadecimal digits
  std::string MessageLine;  // the second line without its line end
};

// The two lines of a report, or nothing when the text is not exactly one.
std::optional<TFailureReport> ParseFailureReport(std::string_view text);
// A report as standard error receives it: the two lines, then an empty line.
std::optional<TFailureReport> ParseStandardError(std::string_view error);

// The message line a report shows for a message: a full stop added unless the
// message is empty or ends with one.
std::string MessageLineOf(std::string_view message);

// Standard error with the address of its report replaced by "XXXXXXXX"; other
// text unchanged, so that it compares as text with ReportOf.
std::string WithoutAddress(std::string_view error);
// What standard error receives for a failure, its address as "XXXXXXXX".
std::string ReportOf(std::string_view module, std::string_view className, std::string_view message);

}  // namespace trelvin::verify
