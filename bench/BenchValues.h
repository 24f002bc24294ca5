// The inputs that the benchmarks and the conversion digest share: altitudes as a
// user sees them, and number tokens as a user types them. Every set is drawn from
// a fixed seed, so two runs (or two builds) see the same values.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace trelvin::bench {

// Altitudes: log-uniform over 0.001 .. 1e7, with one value in eight drawn from
// 1e7 .. 1e30 (long sides, large coordinates).
std::vector<double> AltitudeValues(std::size_t count);

// Log-uniform over [low, high).
std::vector<double> ValuesBetween(double low, double high, std::size_t count);

// Tokens as typed at the prompts: small integers, short decimals, a few with an
// exponent, now and then a sign.
std::vector<std::string> TypedTokens(std::size_t count);

// Tokens of 15 to 17 significant digits, as pasted from another program.
std::vector<std::string> LongTokens(std::size_t count);

}  // namespace trelvin::bench
