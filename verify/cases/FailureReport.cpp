/*
 * Takes failure reports apart and builds the expected ones, so that a test can compare them as
 * text although the address varies. Parsing is strict, and a text that departs from the layout
 * gives nothing. Actual and expected error output are both rebuilt by one helper with the same
 * masked address, so equal parts give equal text.
 */
#include "verify/cases/FailureReport.h"

namespace trelvin::verify {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::size_t AddressDigits = 8;

// True for an empty text too; the caller checks the length first.
bool IsUpperHex(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// The report as standard error receives it.
std::string ErrorText(std::string_view module, std::string_view className, std::string_view address,
                      std::string_view messageLine) {
  std::string text("Exception ");
  text.append(className).append(" in module ").append(module).append(" at ").append(address).append(".\r\n");
  return text.append(messageLine).append("\r\n\r\n");
}

}  // namespace

std::optional<TFailureReport> ParseFailureReport(std::string_view text) {
  const std::size_t firstEnd = text.find(LineEnd);
  if (firstEnd == std::string_view::npos) return std::nullopt;
  std::string_view first = text.substr(0, firstEnd);
  const std::string_view second = text.substr(firstEnd + LineEnd.size());
  // The rest must be one line with its end and no other line end inside. An empty message passes,
  // as the rest is then just the line end.
  if (second.size() < LineEnd.size() || second.substr(second.size() - LineEnd.size()) != LineEnd ||
      second.substr(0, second.size() - LineEnd.size()).find(LineEnd) != std::string_view::npos)
    return std::nullopt;

  constexpr std::string_view head = "Exception ", inModule = " in module ", at = " at ";
  if (first.substr(0, head.size()) != head) return std::nullopt;
  first.remove_prefix(head.size());
  const std::size_t moduleAt = first.find(inModule);
  if (moduleAt == std::string_view::npos || moduleAt == 0) return std::nullopt;
  // The last " at " starts the address, so a module name may itself contain one: in "a at b.exe at
  // 00401000." the module is "a at b.exe".
  const std::size_t addressAt = first.rfind(at);
  // The address must start after the whole of " in module "; otherwise the length of the module
  // name below would wrap around.
  if (addressAt == std::string_view::npos || addressAt < moduleAt + inModule.size()) return std::nullopt;
  const std::string_view address = first.substr(addressAt + at.size());
  // The length is tested first, so back() is not called on an empty view.
  if (address.size() != AddressDigits + 1 || address.back() != '.' || !IsUpperHex(address.substr(0, AddressDigits)))
    return std::nullopt;

  TFailureReport report;
  report.ClassName = first.substr(0, moduleAt);
  report.Module = first.substr(moduleAt + inModule.size(), addressAt - moduleAt - inModule.size());
  report.Address = address.substr(0, AddressDigits);
  report.MessageLine = second.substr(0, second.size() - LineEnd.size());
  return report;
}

// Takes off the line end of the empty last line; the remainder must still end with its own, so a
// bare two-line report is refused.
std::optional<TFailureReport> ParseStandardError(std::string_view error) {
  if (error.size() < LineEnd.size() || error.substr(error.size() - LineEnd.size()) != LineEnd) return std::nullopt;
  return ParseFailureReport(error.substr(0, error.size() - LineEnd.size()));
}

std::string MessageLineOf(std::string_view message) {
  std::string line(message);
  if (!message.empty() && message.back() != '.') line += '.';
  return line;
}

std::string WithoutAddress(std::string_view error) {
  const std::optional<TFailureReport> report = ParseStandardError(error);
  if (!report) return std::string(error);
  // The message line already has its full stop and goes in as it is. X is no hex digit, so a
  // masked text does not parse again and comes back unchanged.
  return ErrorText(report->Module, report->ClassName, "XXXXXXXX", report->MessageLine);
}

std::string ReportOf(std::string_view module, std::string_view className, std::string_view message) {
  return ErrorText(module, className, "XXXXXXXX", MessageLineOf(message));
}

}  // namespace trelvin::verify
