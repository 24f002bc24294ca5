/*
 * Turns the tab-separated case files into vectors of typed cases that are kept for the life of the
 * program. Each Load function fills a static from its Read function, which opens a TTable, steps
 * through it with Next and fetches fields by column name. The constructor has already consumed the
 * column line, so the first Next gives the first case. TTable converts the fields and reports a
 * bad one through Fail, which throws with file and line; some Read functions add checks that span
 * several columns.
 */
#include "verify/cases/Cases.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>

#include "core/USoftExtended.h"
#include "verify/cases/Cp1251.h"
#include "verify/cases/ExtendedHex.h"

namespace trelvin::verify {
namespace {

// One data file: '#' lines are comments, the first other line names the columns,
// every further line is a row; fields are separated by one or more tabs.
class TTable {
 public:
  explicit TTable(const char* file) : File(file), Stream(std::string(TRELVIN_CASES_DIR) + "/" + file) {
    if (!Stream) throw std::runtime_error(std::string("cannot read the cases file ") + TRELVIN_CASES_DIR + "/" + file);
    // Columns is still empty here, so Next takes the line without checking its field count.
    if (!Next()) Fail("no line of column names");
    Columns = Fields;
  }

  // Moves to the next row; false at the end of the file.
  bool Next() {
    std::string line;
    while (std::getline(Stream, line)) {
      ++Line;
      if (line.empty() || line[0] == '#') continue;
      Fields.clear();
      for (std::size_t at = 0; at < line.size();) {
        // find gives npos when no tab is left, and min turns that into the end of the line. Empty
        // stretches are dropped: in a, tab, tab, b the ends are 1, 2 and 4, nothing is stored at
        // 2, and the fields are a and b.
        const std::size_t end = std::min(line.find('\t', at), line.size());
        if (end > at) Fields.push_back(line.substr(at, end - at));
        at = end + 1;
      }
      if (!Columns.empty() && Fields.size() != Columns.size())
        Fail(std::to_string(Fields.size()) + " fields for " + std::to_string(Columns.size()) + " columns");
      return true;
    }
    return false;
  }

  // The reference points into the current row and is invalid once Next has read another. Fields[i]
  // is in range because Next refuses a row whose count differs from Columns.
  const std::string& Field(std::string_view column) const {
    for (std::size_t i = 0; i < Columns.size(); ++i)
      if (Columns[i] == column) return Fields[i];
    Fail("no column " + std::string(column));
  }
  // Runs of tabs count as one separator, so a field cannot be empty; a lone dash marks a missing
  // value.
  bool IsAbsent(std::string_view column) const { return Field(column) == "-"; }

  // The case's name: letters, digits and underscores, unique in the file.
  std::string Name() {
    const std::string& name = Field("name");
    for (const char c : name)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
        Fail("the name " + name + " holds more than letters, digits and underscores");
    // The name is recorded here, so a second call for the same row fails as a duplicate. The names
    // can become GoogleTest parameter names, which must be unique.
    if (!Names.insert(name).second) Fail("a second case named " + name);
    return name;
  }

  // A text: pieces one blank apart, each a quoted text or N*"..." for N times it.
  std::string Text(std::string_view column) const {
    const std::string& field = Field(column);
    std::string bytes;
    // For 2*"ab" "c" the star at 1 gives times 2, Quoted reads from 2 and leaves at on the blank
    // at 6; the second piece starts at 7 and ends the field, giving ababc.
    for (std::size_t at = 0;;) {
      std::size_t times = 1;
      const std::size_t star = field.find('*', at);
      if (field[at] != '"' && star != std::string::npos) {
        times = static_cast<std::size_t>(std::strtoul(field.substr(at, star - at).c_str(), nullptr, 10));
        at = star + 1;
      }
      const std::string piece = Quoted(column, field, at);
      for (std::size_t i = 0; i < times; ++i) bytes += piece;
      if (at == field.size()) return bytes;
      if (field[at] != ' ' || ++at == field.size()) Fail(std::string(column) + ": pieces are one blank apart");
    }
  }

  // The double nearest to a decimal, or the exact value of a hex float.
  double Double(std::string_view column) const { return Parsed(column, std::strtod); }
  // An extended value: a decimal stands for the double nearest to it, a hex float
  // (or inf, -inf, nan) for the extended value it names exactly.
  TExtendedBits Extended(std::string_view column) const {
    const std::string& field = Field(column);
    // Hex floats contain an x, inf an i and nan an n, while decimals such as 1e40 contain none of
    // the three.
    if (field.find_first_of("xin") == std::string::npos) return soft::WidenDouble(Double(column)).Value;
    const std::optional<TExtendedBits> value = ParseExtendedHex(field);
    if (!value) Fail(std::string(column) + " is not an extended value");
    return *value;
  }
  std::optional<double> OptionalDouble(std::string_view column) const {
    if (IsAbsent(column)) return std::nullopt;
    return Double(column);
  }
  int Integer(std::string_view column) const {
    const std::string& field = Field(column);
    char* end = nullptr;
    const long value = std::strtol(field.c_str(), &end, 10);
    if (field.empty() || *end != '\0') Fail(std::string(column) + " is not an integer");
    return static_cast<int>(value);
  }

  // "X Y", two decimals.
  TCasePoint Point(std::string_view column) const {
    const std::string& field = Field(column);
    const char* p = field.c_str();
    char *afterX = nullptr, *afterY = nullptr;
    TCasePoint point;
    point.X = std::strtod(p, &afterX);
    // strtod skips leading blanks, so Y is read from the blank where X ended. For "3 4" afterX
    // stops at the blank and afterY at the end; with "3" alone the second call converts nothing
    // and afterY equals afterX.
    point.Y = std::strtod(afterX, &afterY);
    if (afterX == p || *afterX != ' ' || afterY == afterX || *afterY != '\0')
      Fail(std::string(column) + " is not a point \"X Y\"");
    return point;
  }

  // One of the words, as the index of the word.
  template <std::size_t N>
  int Word(std::string_view column, const char* const (&words)[N]) const {
    // Callers cast this index to an enum, so the words must stand in the order of its values:
    // "degenerate" is 1, which is TMeasuresOutcome::Degenerate.
    for (std::size_t i = 0; i < N; ++i)
      if (Field(column) == words[i]) return static_cast<int>(i);
    Fail(std::string(column) + ": unknown word " + Field(column));
  }

  // Line counts comment and empty lines too, so the number matches the one an editor shows. Being
  // noreturn lets Field and Word end on this call without a return value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(std::string(TRELVIN_CASES_DIR) + "/" + File + ":" + std::to_string(Line) + ": " + what);
  }

 private:
  // The quoted text at field[at], UTF-8 with the escapes \r \n \t \\ \" and \xNN for
  // the byte NN, in Windows-1251; at moves past its closing quote.
  std::string Quoted(std::string_view column, const std::string& field, std::size_t& at) const {
    if (at >= field.size() || field[at] != '"') Fail(std::string(column) + ": a text in double quotes");
    std::string bytes, utf8;
    for (++at;; ++at) {
      if (at >= field.size()) Fail(std::string(column) + ": no closing quote");
      const char c = field[at];
      if (c == '"') break;
      if (c != '\\') {
        utf8 += c;
        continue;
      }
      if (++at >= field.size()) Fail(std::string(column) + ": a backslash at the end");
      switch (field[at]) {
        case 'r': utf8 += '\r'; break;
        case 'n': utf8 += '\n'; break;
        case 't': utf8 += '\t'; break;
        case '\\': utf8 += '\\'; break;
        case '"': utf8 += '"'; break;
        case 'x': {
          const std::string hex = field.substr(at + 1, 2);
          char* end = nullptr;
          const unsigned long byte = std::strtoul(hex.c_str(), &end, 16);
          if (hex.size() != 2 || end != hex.c_str() + 2) Fail(std::string(column) + ": \\x needs two hex digits");
          // A \x byte is already in its final form and must not pass through Cp1251, so the text
          // before it is converted first to keep the order. For ab\x1Ac the bytes grow as ab, then
          // 1A, then c from the final return.
          bytes += Cp1251(utf8);
          utf8.clear();
          bytes += static_cast<char>(byte);
          // Stops on the second digit; the loop's ++at moves past it.
          at += 2;
          break;
        }
        default: Fail(std::string(column) + ": unknown escape \\" + field[at]);
      }
    }
    ++at;
    return bytes + Cp1251(utf8);
  }

  template <class TValue>
  TValue Parsed(std::string_view column, TValue (*convert)(const char*, char**)) const {
    const std::string& field = Field(column);
    char* end = nullptr;
    const TValue value = convert(field.c_str(), &end);
    // The whole field must be used up: 1.5x stops at the x and fails.
    if (field.empty() || *end != '\0') Fail(std::string(column) + " is not a number");
    return value;
  }

  const char* File;
  std::ifstream Stream;
  int Line = 0;
  std::vector<std::string> Columns, Fields;
  std::set<std::string> Names;
};

// In the order of TKindCase, because Word's index is cast to it.
const char* const KindWords[] = {"none", "right", "obtuse", "acute"};

std::vector<TDialogueCase> ReadDialogues() {
  std::vector<TDialogueCase> cases;
  for (TTable table("dialogues.tsv"); table.Next();) {
    TDialogueCase& c = cases.emplace_back();
    c.Name = table.Name();
    c.Input = table.Text("input");
    c.Prompts = table.Integer("prompts");
    c.AnalyserOutput = table.Text("trelvin");
    c.CheckOutput = table.Text("trelvin_check");
    if (!table.IsAbsent("failure")) c.Failure = TCaseFailure{table.Field("failure"), table.Text("message")};
    c.ExitStatus = table.Integer("status");
    if (c.Prompts < 0 || c.Prompts > 3) table.Fail("prompts: 0 to 3");
    if (c.ExitStatus != (c.Failure ? 1 : 0)) table.Fail("status: 1 after a failure, else 0");
  }
  return cases;
}

std::vector<TTokenCase> ReadTokens() {
  std::vector<TTokenCase> cases;
  for (TTable table("tokens.tsv"); table.Next();) {
    TTokenCase& c = cases.emplace_back();
    c.Name = table.Name();
    c.Token = table.Text("token");
    if (table.Field("value") == "malformed") {
      c.Outcome = TTokenOutcome::Malformed;
    } else if (table.Field("value") == "overflow") {
      c.Outcome = TTokenOutcome::Overflow;
    } else {
      // Outcome keeps its default, Value, here. A value of 0x1p+2000 is finite as an extended
      // number but beyond a double, so such a row says overflow in its stored column.
      c.Value = table.Extended("value");
      if (table.Field("stored") == "overflow")
        c.Stored = TStoreOutcome::Overflow;
      else
        c.StoredValue = table.Double("stored");
      continue;
    }
    // Reached by malformed and overflowing tokens; the continue above skips it for those with a
    // value.
    if (!table.IsAbsent("stored")) table.Fail("stored: - for a token without a value");
  }
  return cases;
}

std::vector<TNumberTextCase> ReadNumberTexts() {
  std::vector<TNumberTextCase> cases;
  for (TTable table("number_texts.tsv"); table.Next();) {
    TNumberTextCase& c = cases.emplace_back();
    c.Name = table.Name();
    c.Value = table.Extended("value");
    c.Width = table.Integer("width");
    c.Decimals = table.Integer("decimals");
    c.Text = table.Text("text");
  }
  return cases;
}

std::vector<TMeasuresCase> ReadMeasures() {
  static const char* const outcomes[] = {"triangle", "degenerate", "EOverflow", "EInvalidOp"};
  std::vector<TMeasuresCase> cases;
  for (TTable table("measures.tsv"); table.Next();) {
    TMeasuresCase& c = cases.emplace_back();
    c.Name = table.Name();
    c.A = table.Point("a");
    c.B = table.Point("b");
    c.C = table.Point("c");
    c.SideAB = table.OptionalDouble("side_ab");
    c.SideBC = table.OptionalDouble("side_bc");
    c.SideCA = table.OptionalDouble("side_ca");
    c.HalfPerimeter = table.OptionalDouble("half_perimeter");
    c.Area = table.OptionalDouble("area");
    c.Outcome = static_cast<TMeasuresOutcome>(table.Word("outcome", outcomes));
  }
  return cases;
}

std::vector<TTriangleCase> ReadTriangles() {
  std::vector<TTriangleCase> cases;
  for (TTable table("triangles.tsv"); table.Next();) {
    TTriangleCase& c = cases.emplace_back();
    c.Name = table.Name();
    c.A = table.Point("a");
    c.B = table.Point("b");
    c.C = table.Point("c");
    c.Kind = static_cast<TKindCase>(table.Word("kind", KindWords));
    if (c.Kind != TKindCase::None) c.AltitudeLine = table.Text("altitudes");
    // A triangle with a dash fails earlier, in Text, which wants a quoted text; here a row of kind
    // none that still gives a line is caught.
    if ((c.Kind == TKindCase::None) != table.IsAbsent("altitudes")) table.Fail("altitudes: - exactly for none");
  }
  return cases;
}

std::vector<TSidesKindCase> ReadSidesKinds() {
  std::vector<TSidesKindCase> cases;
  for (TTable table("kinds.tsv"); table.Next();) {
    TSidesKindCase& c = cases.emplace_back();
    c.Name = table.Name();
    c.SideAB = table.Double("side_ab");
    c.SideBC = table.Double("side_bc");
    c.SideCA = table.Double("side_ca");
    c.Kind = static_cast<TKindCase>(table.Word("kind", KindWords));
    // none is in the shared word list, so Word accepts it and it has to be refused here.
    if (c.Kind == TKindCase::None) table.Fail("kind: three sides always have one");
  }
  return cases;
}

}  // namespace

// If reading throws, the static stays uninitialised and the next call tries again. Afterwards the
// same vector is returned, so references stay valid until the program's statics are destroyed.
const std::vector<TDialogueCase>& LoadDialogueCases() {
  static const std::vector<TDialogueCase> cases = ReadDialogues();
  return cases;
}
const std::vector<TTokenCase>& LoadTokenCases() {
  static const std::vector<TTokenCase> cases = ReadTokens();
  return cases;
}
const std::vector<TNumberTextCase>& LoadNumberTextCases() {
  static const std::vector<TNumberTextCase> cases = ReadNumberTexts();
  return cases;
}
const std::vector<TMeasuresCase>& LoadMeasuresCases() {
  static const std::vector<TMeasuresCase> cases = ReadMeasures();
  return cases;
}
const std::vector<TTriangleCase>& LoadTriangleCases() {
  static const std::vector<TTriangleCase> cases = ReadTriangles();
  return cases;
}
const std::vector<TSidesKindCase>& LoadSidesKindCases() {
  static const std::vector<TSidesKindCase> cases = ReadSidesKinds();
  return cases;
}

}  // namespace trelvin::verify
