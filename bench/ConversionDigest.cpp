// trelvin_conversion_digest: runs FormatFixed and ValueOfNumberToken over millions
// of inputs drawn from fixed seeds, and the whole computation (measures, kind,
// altitudes and their texts) over millions of triangles, and prints one digest
// per input family. Two
// builds whose digests agree produce the same texts and the same bits for every
// input; --dump writes every input and result, one a line, to find where two
// builds part.
//
//   trelvin_conversion_digest [--count N] [--dump FILE]
//
// N inputs per family (default 1000000). Not for valgrind: it computes long
// double with a 64-bit significand, so its digests differ from the machine's.
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "BenchValues.h"
#include "UExtendedBits.h"
#include "UFailures.h"
#include "UFormatFixed.h"
#include "UHeights.h"
#include "UMeasures.h"
#include "UNumberToken.h"
#include "UTriangleKind.h"

namespace {

using trelvin::TExtended;

class TDigest {
 public:
  TDigest(const char* family, std::FILE* dump) : Family(family), Dump(dump) {}
  ~TDigest() { std::printf("%-22s %10zu  %016" PRIx64 "\n", Family, Count, Hash); }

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
};

// The 80 bits of an extended value: sign and exponent, then the significand.
std::string BitsOf(long double value) {
  const trelvin::TExtendedBits bits = trelvin::TExtendedBits::Of(value);
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64, (bits.Negative ? 0x8000 : 0) | bits.BiasedExponent,
                bits.Significand);
  return text;
}

void AddFormatted(TDigest& digest, long double value, int width, int decimals) {
  const trelvin::TNumberText text = trelvin::FormatFixed(TExtended::FromRaw(value), width, decimals);
  std::string line = BitsOf(value);
  line += ' ';
  line += std::to_string(width);
  line += ' ';
  line += std::to_string(decimals);
  line += " [";
  line += text.View();
  line += ']';
  digest.Add(line);
}

void AddToken(TDigest& digest, std::string_view token) {
  std::string line = "[";
  line += token;
  line += "] ";
  try {
    TExtended value;
    if (trelvin::ValueOfNumberToken(token, value))
      line += BitsOf(value.Raw());
    else
      line += "malformed";
  } catch (const trelvin::Exception& failure) {
    line += failure.ClassName();
  }
  digest.Add(line);
}

void FormatFamilies(std::size_t count, std::FILE* dump) {
  std::mt19937_64 random(1);
  {
    TDigest digest("format-altitudes", dump);
    for (const double value : trelvin::bench::AltitudeValues(count)) AddFormatted(digest, value, 0, 3);
  }
  {
    // Every finite double is as likely as any other bit pattern.
    TDigest digest("format-any-double", dump);
    for (std::size_t i = 0; i < count;) {
      const std::uint64_t bits = random();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
      AddFormatted(digest, value, 0, 3);
      ++i;
    }
  }
  {
    // Thousandths and their halves, where the third decimal is decided, and the
    // doubles next to them.
    TDigest digest("format-near-halves", dump);
    std::uniform_int_distribution<std::int64_t> thousandths(0, 100'000'000'000);
    for (std::size_t i = 0; i < count; i += 3) {
      const double half = (static_cast<double>(thousandths(random)) + 0.5) / 1000;
      AddFormatted(digest, half, 0, 3);
      AddFormatted(digest, std::nextafter(half, 0.0), 0, 3);
      AddFormatted(digest, std::nextafter(half, DBL_MAX), 0, 3);
    }
  }
  {
    // Powers of ten and of two and their neighbours, both signs.
    TDigest digest("format-powers", dump);
    for (int e = -330; e <= 308; ++e) {
      const double p = std::pow(10.0, e);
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
  {
    // Extended values that no double holds: any significand, any exponent.
    TDigest digest("format-any-extended", dump);
    std::uniform_int_distribution<int> exponent(1, 0x7FFE);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint16_t signAndExponent = static_cast<std::uint16_t>(exponent(random) | (random() & 1 ? 0x8000 : 0));
      const std::uint64_t significand = random() | trelvin::TExtendedBits::IntegerBit;
      const trelvin::TExtendedBits bits{(signAndExponent & 0x8000) != 0,
                                        static_cast<std::uint16_t>(signAndExponent & 0x7FFF), significand};
      AddFormatted(digest, bits.ToLongDouble(), 0, 3);
    }
  }
  {
    // Other widths and counts of decimals, out of range ones included.
    TDigest digest("format-widths", dump);
    std::uniform_int_distribution<int> width(-5, 300);
    std::uniform_int_distribution<int> decimals(-5, 230);
    std::uniform_real_distribution<double> exponent(-30, 308);
    for (std::size_t i = 0; i < count; ++i) {
      const double value = std::pow(10.0, exponent(random)) * (random() & 1 ? -1 : 1);
      AddFormatted(digest, value, width(random), decimals(random));
    }
  }
}

// A token of random parts: sign, integer digits, fraction, exponent, each part
// present or not, and now and then a character that makes it malformed.
std::string RandomToken(std::mt19937_64& random) {
  auto digits = [&](int most) {
    std::string text;
    const int n = static_cast<int>(random() % static_cast<unsigned>(most + 1));
    for (int i = 0; i < n; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  std::string token;
  if (random() % 4 == 0) token += random() & 1 ? '-' : '+';
  token += digits(random() % 3 == 0 ? 30 : 8);
  if (random() % 2) token += '.' + digits(random() % 3 == 0 ? 30 : 6);
  if (random() % 3 == 0) {
    token += random() & 1 ? 'e' : 'E';
    if (random() & 1) token += random() & 1 ? '-' : '+';
    const int kind = static_cast<int>(random() % 4);
    token += kind == 0   ? digits(2)
             : kind == 1 ? std::to_string(random() % 400)
             : kind == 2 ? std::to_string(random() % 6000)
                         : digits(12);
  }
  if (random() % 16 == 0) {
    static constexpr char odd[] = "+-.eE,x0123456789";
    token.insert(random() % (token.size() + 1), 1, odd[random() % (sizeof odd - 1)]);
  }
  if (token.size() > trelvin::NumberTokenCapacity) token.resize(trelvin::NumberTokenCapacity);
  return token;
}

void TokenFamilies(std::size_t count, std::FILE* dump) {
  {
    TDigest digest("token-typed", dump);
    for (const std::string& token : trelvin::bench::TypedTokens(count)) AddToken(digest, token);
  }
  {
    TDigest digest("token-long", dump);
    for (const std::string& token : trelvin::bench::LongTokens(count)) AddToken(digest, token);
  }
  {
    // Every double printed with 1 to 21 significant digits, both forms.
    TDigest digest("token-printed-doubles", dump);
    std::mt19937_64 random(2);
    char text[80];
    for (std::size_t i = 0; i < count;) {
      const std::uint64_t bits = random();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
      const int precision = 1 + static_cast<int>(random() % 21);
      std::snprintf(text, sizeof text, random() & 1 ? "%.*e" : "%.*g", precision, value);
      AddToken(digest, text);
      ++i;
    }
  }
  {
    TDigest digest("token-random", dump);
    std::mt19937_64 random(3);
    for (std::size_t i = 0; i < count; ++i) AddToken(digest, RandomToken(random));
  }
}

std::string DoubleBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, bits);
  return text;
}

// The stored measures, the kind, the stored altitudes and the altitude texts of
// one triangle, or the failure that ends its computation.
void AddTriangle(TDigest& digest, trelvin::TPointXY a, trelvin::TPointXY b, trelvin::TPointXY c) {
  std::string line;
  for (const trelvin::TPointXY p : {a, b, c}) line += DoubleBits(p.X) + ' ' + DoubleBits(p.Y) + ' ';
  try {
    const trelvin::TTriangleMeasures m = trelvin::ComputeMeasures(a, b, c);
    for (const double field : {m.SideAB, m.SideBC, m.SideCA, m.HalfPerimeter, m.Area}) line += DoubleBits(field) + ' ';
    if (trelvin::IsDegenerate(m)) {
      line += "degenerate";
    } else {
      line += trelvin::KindWord(trelvin::ClassifyTriangle(m));
      const trelvin::THeights h = trelvin::ComputeHeights(m);
      for (const double height : trelvin::DescendingHeights(h)) {
        line += ' ' + DoubleBits(height) + " [";
        line += trelvin::FormatFixed(TExtended(height), 0, 3).View();
        line += ']';
      }
    }
  } catch (const trelvin::Exception& failure) {
    line += failure.ClassName();
  }
  digest.Add(line);
}

void TriangleFamilies(std::size_t count, std::FILE* dump) {
  std::mt19937_64 random(4);
  {
    // Points as typed: whole numbers and tenths near the origin, some repeated
    // or in a line.
    TDigest digest("triangle-typed", dump);
    std::uniform_int_distribution<int> coordinate(-1000, 1000);
    auto point = [&] { return trelvin::TPointXY{coordinate(random) / 10.0, coordinate(random) / 10.0}; };
    for (std::size_t i = 0; i < count; ++i) {
      const trelvin::TPointXY a = point(), b = point();
      const int kind = static_cast<int>(random() % 8);
      const trelvin::TPointXY c = kind == 0 ? a : kind == 1 ? trelvin::TPointXY{2 * b.X - a.X, 2 * b.Y - a.Y} : point();
      AddTriangle(digest, a, b, c);
    }
  }
  {
    // Triangles of any size, and now and then points of unrelated magnitudes
    // (overflowing ones included).
    TDigest digest("triangle-any-magnitude", dump);
    std::uniform_real_distribution<double> anyExponent(-320, 308);
    std::uniform_real_distribution<double> sizeExponent(-6, 160);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (std::size_t i = 0; i < count; ++i) {
      const bool unrelated = random() % 8 == 0;
      const double size = std::pow(10.0, sizeExponent(random));
      auto coordinate = [&] {
        return unrelated ? std::pow(10.0, anyExponent(random)) * (random() & 1 ? -1 : 1) : size * unit(random);
      };
      auto point = [&] { return trelvin::TPointXY{coordinate(), coordinate()}; };
      const trelvin::TPointXY a = point(), b = point(), c = point();
      AddTriangle(digest, a, b, c);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 1'000'000;
  std::FILE* dump = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
      count = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) {
      dump = std::fopen(argv[++i], "w");
      if (dump == nullptr) {
        std::perror(argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: %s [--count N] [--dump FILE]\n", argv[0]);
      return 2;
    }
  }
  trelvin::SetUpFloatingPoint();
  FormatFamilies(count, dump);
  TokenFamilies(count, dump);
  TriangleFamilies(count, dump);
  if (dump != nullptr) std::fclose(dump);
  return 0;
}
