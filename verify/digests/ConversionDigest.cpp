// trelvin_conversion_digest: runs FormatFixed and ValueOfNumberToken over millions
// of generated inputs, and the whole computation (measures, kind, altitudes and
// their texts) over millions of triangles, and prints one digest per input
// family. Two builds whose digests agree produce the same texts and the same bits
// for every input; --dump writes every input and result, one a line, to find
// where two builds part.
//
//   trelvin_conversion_digest [--count N] [--family NAME | --families] [--dump FILE]
//
// N inputs per family (default 1000000); --family runs that family alone, with the
// inputs it has in a whole run; --families lists them. The digests are the same with either form
// of the extended format and on every machine. Not for valgrind with the
// hardware format: valgrind computes long double as a double.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "core/UExtendedBits.h"
#include "core/UFailures.h"
#include "core/UFloatingPoint.h"
#include "core/UMeasures.h"
#include "core/UNumberToken.h"
#include "analyser/UFormatFixed.h"
#include "analyser/UHeights.h"
#include "analyser/UTriangleKind.h"
#include "verify/support/UInputGenerator.h"

namespace {

using trelvin::TExtended;
using trelvin::verify::Draw;
using trelvin::verify::TInputGenerator;

class TDigest {
 public:
  TDigest(const char* family, std::FILE* dump) : Family(family), Dump(dump) {}
  ~TDigest() { std::printf("%-22s %10zu  %016" PRIx64 "\n", Family, Count, Hash); }

  // The line of the next input, empty: one buffer for all of them, so that the
  // millions of lines allocate nothing once it has grown.
  std::string& NewLine() {
    Line.clear();
    return Line;
  }

  void Add(std::string_view line) {
    for (const char c : line) Hash = (Hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    Hash = (Hash ^ '\n') * 0x100000001B3ull;
    ++Count;
    if (Dump != nullptr) std::fprintf(Dump, "%s %.*s\n", Family, static_cast<int>(line.size()), line.data());
  }

 private:
  const char* Family;
  std::FILE* Dump;
  std::uint64_t Hash = 0xCBF29CE484222325ull;
  std::size_t Count = 0;
  std::string Line;
};

// Appends value in lowercase hexadecimal, zeros in front up to `digits` digits.
void AppendHex(std::string& line, std::uint64_t value, int digits) {
  char text[16];
  const auto length = static_cast<int>(std::to_chars(text, text + sizeof text, value, 16).ptr - text);
  if (length < digits) line.append(static_cast<std::size_t>(digits - length), '0');
  line.append(text, static_cast<std::size_t>(length));
}

void AppendDecimal(std::string& line, int value) {
  char text[12];
  line.append(text, static_cast<std::size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
}

// The 80 bits of an extended value: sign and exponent, then the significand.
void AppendBits(std::string& line, TExtended value) {
  const trelvin::TExtendedBits bits = value.Bits();
  AppendHex(line, (bits.Negative ? 0x8000u : 0u) | bits.BiasedExponent, 4);
  line += ':';
  AppendHex(line, bits.Significand, 16);
}

void AddFormatted(TDigest& digest, TExtended value, int width, int decimals) {
  const trelvin::TNumberText text = trelvin::FormatFixed(value, width, decimals);
  std::string& line = digest.NewLine();
  AppendBits(line, value);
  line += ' ';
  AppendDecimal(line, width);
  line += ' ';
  AppendDecimal(line, decimals);
  line += " [";
  line += text.View();
  line += ']';
  digest.Add(line);
}

void AddFormatted(TDigest& digest, double value, int width, int decimals) {
  AddFormatted(digest, TExtended(value), width, decimals);
}

void AddToken(TDigest& digest, std::string_view token) {
  std::string& line = digest.NewLine();
  line += '[';
  line += token;
  line += "] ";
  try {
    TExtended value;
    if (trelvin::ValueOfNumberToken(token, value))
      AppendBits(line, value);
    else
      line += "malformed";
  } catch (const trelvin::Exception& failure) {
    line += failure.ClassName();
  }
  digest.Add(line);
}

// Each family draws its inputs from a seed of its own, so that it gives the same
// digest alone as among the others.
void FormatAltitudes(std::size_t count, std::FILE* dump) {
  TDigest digest("format-altitudes", dump);
  for (const double value : Draw(count, 1, &TInputGenerator::Altitude)) AddFormatted(digest, value, 0, 3);
}

void FormatAnyDouble(std::size_t count, std::FILE* dump) {
  TDigest digest("format-any-double", dump);
  for (const double value : Draw(count, 2, &TInputGenerator::AnyDouble)) AddFormatted(digest, value, 0, 3);
}

void FormatNearHalves(std::size_t count, std::FILE* dump) {
  TDigest digest("format-near-halves", dump);
  for (const double value : Draw(count, 3, &TInputGenerator::NearHalf)) AddFormatted(digest, value, 0, 3);
}

// Powers of ten and of two and their neighbours, both signs; the same whatever the
// count.
void FormatPowers(std::size_t, std::FILE* dump) {
  TDigest digest("format-powers", dump);
  for (int e = -330; e <= 308; ++e) {
    const double p = trelvin::verify::PowerOfTen(e);
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, DBL_MAX)}) {
      AddFormatted(digest, v, 0, 3);
      AddFormatted(digest, -v, 0, 3);
    }
  }
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, DBL_MAX)}) AddFormatted(digest, v, 0, 3);
  }
  AddFormatted(digest, 0.0, 0, 3);
  AddFormatted(digest, -0.0, 0, 3);
  AddFormatted(digest, DBL_MAX, 0, 3);
}

void FormatAnyExtended(std::size_t count, std::FILE* dump) {
  TDigest digest("format-any-extended", dump);
  for (const TExtended value : Draw(count, 4, &TInputGenerator::AnyExtended)) AddFormatted(digest, value, 0, 3);
}

void FormatWidths(std::size_t count, std::FILE* dump) {
  TDigest digest("format-widths", dump);
  for (const auto& [value, width, decimals] : Draw(count, 5, &TInputGenerator::FormatCase))
    AddFormatted(digest, value, width, decimals);
}

void TokenFamily(const char* family, std::uint64_t seed, std::string (TInputGenerator::*kind)(), std::size_t count,
                 std::FILE* dump) {
  TDigest digest(family, dump);
  for (const std::string& token : Draw(count, seed, kind)) AddToken(digest, token);
}

void TokenTyped(std::size_t count, std::FILE* dump) {
  TokenFamily("token-typed", 6, &TInputGenerator::TypedToken, count, dump);
}

void TokenLong(std::size_t count, std::FILE* dump) {
  TokenFamily("token-long", 7, &TInputGenerator::LongToken, count, dump);
}

void TokenPrintedDoubles(std::size_t count, std::FILE* dump) {
  TokenFamily("token-printed-doubles", 8, &TInputGenerator::PrintedDouble, count, dump);
}

void TokenRandom(std::size_t count, std::FILE* dump) {
  TokenFamily("token-random", 9, &TInputGenerator::Token, count, dump);
}

// A double's bits as one hexadecimal number, the sign first, whatever the machine's
// byte order.
void AppendDoubleBits(std::string& line, double value) { AppendHex(line, std::bit_cast<std::uint64_t>(value), 16); }

// The stored measures, the kind, the stored altitudes and the altitude texts of
// one triangle, or the failure that ends its computation.
void AddTriangle(TDigest& digest, trelvin::TPointXY a, trelvin::TPointXY b, trelvin::TPointXY c) {
  std::string& line = digest.NewLine();
  for (const trelvin::TPointXY p : {a, b, c}) {
    AppendDoubleBits(line, p.X);
    line += ' ';
    AppendDoubleBits(line, p.Y);
    line += ' ';
  }
  try {
    const trelvin::TTriangleMeasures m = trelvin::ComputeMeasures(a, b, c);
    for (const double field : {m.SideAB, m.SideBC, m.SideCA, m.HalfPerimeter, m.Area}) {
      AppendDoubleBits(line, field);
      line += ' ';
    }
    if (trelvin::IsDegenerate(m)) {
      line += "degenerate";
    } else {
      line += trelvin::KindWord(trelvin::ClassifyTriangle(m));
      const trelvin::THeights h = trelvin::ComputeHeights(m);
      for (const double height : trelvin::DescendingHeights(h)) {
        line += ' ';
        AppendDoubleBits(line, height);
        line += " [";
        line += trelvin::FormatFixed(TExtended(height), 0, 3).View();
        line += ']';
      }
    }
  } catch (const trelvin::Exception& failure) {
    line += failure.ClassName();
  }
  digest.Add(line);
}

void TriangleTyped(std::size_t count, std::FILE* dump) {
  TDigest digest("triangle-typed", dump);
  for (const auto& [a, b, c] : Draw(count, 10, &TInputGenerator::TypedTriangle)) AddTriangle(digest, a, b, c);
}

void TriangleAnyMagnitude(std::size_t count, std::FILE* dump) {
  TDigest digest("triangle-any-magnitude", dump);
  for (const auto& [a, b, c] : Draw(count, 11, &TInputGenerator::Triangle)) AddTriangle(digest, a, b, c);
}

void TriangleShortSide(std::size_t count, std::FILE* dump) {
  TDigest digest("triangle-short-side", dump);
  for (const auto& [a, b, c] : Draw(count, 12, &TInputGenerator::ShortSideTriangle)) AddTriangle(digest, a, b, c);
}

// The families in the order of a whole run.
const struct {
  const char* Name;
  void (*Run)(std::size_t count, std::FILE* dump);
} Families[] = {
    {"format-altitudes", FormatAltitudes},
    {"format-any-double", FormatAnyDouble},
    {"format-near-halves", FormatNearHalves},
    {"format-powers", FormatPowers},
    {"format-any-extended", FormatAnyExtended},
    {"format-widths", FormatWidths},
    {"token-typed", TokenTyped},
    {"token-long", TokenLong},
    {"token-printed-doubles", TokenPrintedDoubles},
    {"token-random", TokenRandom},
    {"triangle-typed", TriangleTyped},
    {"triangle-any-magnitude", TriangleAnyMagnitude},
    {"triangle-short-side", TriangleShortSide},
};

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 1'000'000;
  std::FILE* dump = nullptr;
  const char* only = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
      count = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--family") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else if (std::strcmp(argv[i], "--families") == 0) {
      for (const auto& family : Families) std::printf("%s\n", family.Name);
      return 0;
    } else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) {
      dump = std::fopen(argv[++i], "w");
      if (dump == nullptr) {
        std::perror(argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: %s [--count N] [--family NAME | --families] [--dump FILE]\n", argv[0]);
      return 2;
    }
  }
  if (only != nullptr && std::none_of(std::begin(Families), std::end(Families),
                                      [&](const auto& family) { return std::strcmp(family.Name, only) == 0; })) {
    std::fprintf(stderr, "%s: no family %s\n", argv[0], only);
    return 2;
  }
  trelvin::SetUpFloatingPoint();
  for (const auto& family : Families)
    if (only == nullptr || std::strcmp(family.Name, only) == 0) family.Run(count, dump);
  if (dump != nullptr) std::fclose(dump);
  return 0;
}
