/*
 * Generates the sample numbers and number tokens by drawing magnitudes evenly on a logarithmic
 * scale. Tokens are such draws printed through snprintf with a drawn precision. Each set starts a
 * generator of its own from its own seed, so it does not depend on which sets were made before it.
 */
#include "BenchValues.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace trelvin::bench {
namespace {

// Draws the decimal exponent uniformly, so each decade is equally likely: from 1e-3 to 1e7, a
// tenth of the values fall between 1 and 10. Both bounds must be above zero for the logarithm.
double LogUniform(std::mt19937_64& random, double low, double high) {
  std::uniform_real_distribution<double> exponent(std::log10(low), std::log10(high));
  return std::pow(10.0, exponent(random));
}

// The format must take its precision through ".*", which reads an int ahead of the double.
std::string Printed(const char* format, double value, int precision) {
  char text[64];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

}  // namespace

std::vector<double> AltitudeValues(std::size_t count) {
  std::mt19937_64 random(20240601);
  std::vector<double> values(count);
  for (std::size_t i = 0; i < count; ++i)
    values[i] = i % 8 == 7 ? LogUniform(random, 1e7, 1e30) : LogUniform(random, 1e-3, 1e7);
  return values;
}

std::vector<double> ValuesBetween(double low, double high, std::size_t count) {
  std::mt19937_64 random(20240602);
  std::vector<double> values(count);
  for (double& value : values) value = LogUniform(random, low, high);
  return values;
}

std::vector<std::string> TypedTokens(std::size_t count) {
  std::mt19937_64 random(20240603);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> decimals(1, 3);
  std::vector<std::string> tokens(count);
  for (std::string& token : tokens) {
    // Of the ten equally likely kinds, 0 to 3 give whole numbers, 4 to 7 short decimals, 8 an
    // exponent and 9 a sign.
    const int k = kind(random);
    if (k < 4) {  // a whole number, mostly small
      token = std::to_string(static_cast<long long>(LogUniform(random, 1, 100000)));
    } else if (k < 8) {  // a short decimal
      token = Printed("%.*f", LogUniform(random, 0.01, 10000), decimals(random));
    } else if (k == 8) {  // with an exponent
      token = Printed("%.*e", LogUniform(random, 1e-6, 1e12), decimals(random));
    } else {  // signed
      token.assign(1, random() & 1 ? '-' : '+');
      token += Printed("%.*f", LogUniform(random, 0.1, 1000), decimals(random));
    }
  }
  return tokens;
}

std::vector<std::string> LongTokens(std::size_t count) {
  std::mt19937_64 random(20240604);
  std::uniform_int_distribution<int> digits(15, 17);
  std::vector<std::string> tokens(count);
  // With %g the precision counts significant digits, not decimals, and trailing zeros are dropped.
  for (std::string& token : tokens) token = Printed("%.*g", LogUniform(random, 1e-3, 1e7), digits(random));
  return tokens;
}

}  // namespace trelvin::bench
