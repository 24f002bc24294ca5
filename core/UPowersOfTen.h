// Powers of ten in extended precision: the one table behind reading numbers and
// writing them. 10^n is exact in the 64-bit significand up to 10^27; every entry
// beyond is the extended value nearest to its power.
//
// A power 10^n with 0 <= n < 5120 is applied as three factors, n = a + 32b + 512c,
// each rounded on its own: 10^a, then 10^(32b), then 10^(512c).
#pragma once

#include <cstdint>

#include "UExtended.h"

namespace trelvin {

inline constexpr int PowerOfTenLimit = 5120;  // 10 * 512: exponents the table covers

// 10^n for n = 0..19 as 64-bit integers, for digit strings handled as integers.
inline constexpr std::uint64_t PowersOfTen64[20] = {1,
                                                    10,
                                                    100,
                                                    1'000,
                                                    10'000,
                                                    100'000,
                                                    1'000'000,
                                                    10'000'000,
                                                    100'000'000,
                                                    1'000'000'000,
                                                    10'000'000'000,
                                                    100'000'000'000,
                                                    1'000'000'000'000,
                                                    10'000'000'000'000,
                                                    100'000'000'000'000,
                                                    1'000'000'000'000'000,
                                                    10'000'000'000'000'000,
                                                    100'000'000'000'000'000,
                                                    1'000'000'000'000'000'000,
                                                    10'000'000'000'000'000'000u};

// 10^a for a = 0..31.
inline constexpr TExtended PowersOfTenUnits[32] = {
    TExtended::FromRaw(0x1.0000000000000000p+0L),    // 1e0
    TExtended::FromRaw(0x1.4000000000000000p+3L),    // 1e1
    TExtended::FromRaw(0x1.9000000000000000p+6L),    // 1e2
    TExtended::FromRaw(0x1.F400000000000000p+9L),    // 1e3
    TExtended::FromRaw(0x1.3880000000000000p+13L),   // 1e4
    TExtended::FromRaw(0x1.86A0000000000000p+16L),   // 1e5
    TExtended::FromRaw(0x1.E848000000000000p+19L),   // 1e6
    TExtended::FromRaw(0x1.312D000000000000p+23L),   // 1e7
    TExtended::FromRaw(0x1.7D78400000000000p+26L),   // 1e8
    TExtended::FromRaw(0x1.DCD6500000000000p+29L),   // 1e9
    TExtended::FromRaw(0x1.2A05F20000000000p+33L),   // 1e10
    TExtended::FromRaw(0x1.74876E8000000000p+36L),   // 1e11
    TExtended::FromRaw(0x1.D1A94A2000000000p+39L),   // 1e12
    TExtended::FromRaw(0x1.2309CE5400000000p+43L),   // 1e13
    TExtended::FromRaw(0x1.6BCC41E900000000p+46L),   // 1e14
    TExtended::FromRaw(0x1.C6BF526340000000p+49L),   // 1e15
    TExtended::FromRaw(0x1.1C37937E08000000p+53L),   // 1e16
    TExtended::FromRaw(0x1.6345785D8A000000p+56L),   // 1e17
    TExtended::FromRaw(0x1.BC16D674EC800000p+59L),   // 1e18
    TExtended::FromRaw(0x1.158E460913D00000p+63L),   // 1e19
    TExtended::FromRaw(0x1.5AF1D78B58C40000p+66L),   // 1e20
    TExtended::FromRaw(0x1.B1AE4D6E2EF50000p+69L),   // 1e21
    TExtended::FromRaw(0x1.0F0CF064DD592000p+73L),   // 1e22
    TExtended::FromRaw(0x1.52D02C7E14AF6800p+76L),   // 1e23
    TExtended::FromRaw(0x1.A784379D99DB4200p+79L),   // 1e24
    TExtended::FromRaw(0x1.08B2A2C280290940p+83L),   // 1e25
    TExtended::FromRaw(0x1.4ADF4B7320334B90p+86L),   // 1e26
    TExtended::FromRaw(0x1.9D971E4FE8401E74p+89L),   // 1e27
    TExtended::FromRaw(0x1.027E72F1F1281308p+93L),   // 1e28
    TExtended::FromRaw(0x1.431E0FAE6D7217CAp+96L),   // 1e29
    TExtended::FromRaw(0x1.93E5939A08CE9DBEp+99L),   // 1e30
    TExtended::FromRaw(0x1.F8DEF8808B02452Cp+102L),  // 1e31
};

// 10^(32b) for b = 0..15.
inline constexpr TExtended PowersOfTenThirtyTwos[16] = {
    TExtended::FromRaw(0x1.0000000000000000p+0L),     // 1e0
    TExtended::FromRaw(0x1.3B8B5B5056E16B3Cp+106L),   // 1e32
    TExtended::FromRaw(0x1.84F03E93FF9F4DAAp+212L),   // 1e64
    TExtended::FromRaw(0x1.DF67562D8B362946p+318L),   // 1e96
    TExtended::FromRaw(0x1.27748F9301D319C0p+425L),   // 1e128
    TExtended::FromRaw(0x1.6C2D4256FFCC2F54p+531L),   // 1e160
    TExtended::FromRaw(0x1.C0E1EF1A724EAAD6p+637L),   // 1e192
    TExtended::FromRaw(0x1.14A52DFFC6799260p+744L),   // 1e224
    TExtended::FromRaw(0x1.54FDD7F73BF3BD1Cp+850L),   // 1e256
    TExtended::FromRaw(0x1.A44DF832B8D45F18p+956L),   // 1e288
    TExtended::FromRaw(0x1.03085E53E599C6ECp+1063L),  // 1e320
    TExtended::FromRaw(0x1.3F484E01B72015A4p+1169L),  // 1e352
    TExtended::FromRaw(0x1.898BC6215DF1542Ep+1275L),  // 1e384
    TExtended::FromRaw(0x1.E515380FD36138B2p+1381L),  // 1e416
    TExtended::FromRaw(0x1.2AF495C3D7EFE7A8p+1488L),  // 1e448
    TExtended::FromRaw(0x1.707DB1B80F2B44C4p+1594L),  // 1e480
};

// 10^(512c) for c = 0..9.
inline constexpr TExtended PowersOfTenFiveTwelves[10] = {
    TExtended::FromRaw(0x1.0000000000000000p+0L),      // 1e0
    TExtended::FromRaw(0x1.C633415D4C1D238Ep+1700L),   // 1e512
    TExtended::FromRaw(0x1.92ECEB0D02EA182Ep+3401L),   // 1e1024
    TExtended::FromRaw(0x1.65706A7673274FC8p+5102L),   // 1e1536
    TExtended::FromRaw(0x1.3D1676BB8A7ABBCAp+6803L),   // 1e2048
    TExtended::FromRaw(0x1.194AA9804143E14Cp+8504L),   // 1e2560
    TExtended::FromRaw(0x1.F312BA4BB116B516p+10204L),  // 1e3072
    TExtended::FromRaw(0x1.BABB91457E4FE7F0p+11905L),  // 1e3584
    TExtended::FromRaw(0x1.88C0A40514412F36p+13606L),  // 1e4096
    TExtended::FromRaw(0x1.5C6A22C4DDAAB3E0p+15307L),  // 1e4608
};

// v * 10^n for n >= 0, v / 10^|n| for n < 0, with |n| < PowerOfTenLimit: multiplied
// (divided) by each factor of |n| in turn, each step rounded to extended and
// checked like every other operation. A factor of 10^0 would change nothing (a
// product or quotient by one is exact), so it is not applied.
inline TExtended ScaleByPowerOfTen(TExtended v, std::int32_t n) {
  const std::int32_t m = n < 0 ? -n : n;
  const std::int32_t units = m % 32;
  const std::int32_t thirtyTwos = (m / 32) % 16;
  const std::int32_t fiveTwelves = m / 512;
  if (n < 0) {
    if (units != 0) v = v / PowersOfTenUnits[units];
    if (thirtyTwos != 0) v = v / PowersOfTenThirtyTwos[thirtyTwos];
    if (fiveTwelves != 0) v = v / PowersOfTenFiveTwelves[fiveTwelves];
  } else {
    if (units != 0) v = v * PowersOfTenUnits[units];
    if (thirtyTwos != 0) v = v * PowersOfTenThirtyTwos[thirtyTwos];
    if (fiveTwelves != 0) v = v * PowersOfTenFiveTwelves[fiveTwelves];
  }
  return v;
}

}  // namespace trelvin
