// Powers of ten in extended precision: the one table behind reading numbers and
// writing them. 10^n is exact in the 64-bit significand up to 10^27; every entry
// beyond is the extended value nearest to its power.
//
// A power 10^n with 0 <= n < 5120 is applied as three factors, n = a + 32b + 512c,
// each rounded on its own: 10^a, then 10^(32b), then 10^(512c).
#pragma once

#include <cassert>
#include <cstdint>
#include <iterator>

#include "core/UExtended.h"

namespace trelvin {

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

// Precondition: the significand's integer bit set. A power of ten from its fields:
// 2^exponent times the significand read as 1.xxx.
constexpr TExtended PowerOfTen(int exponent, std::uint64_t significand) {
  assert((significand & TExtendedBits::IntegerBit) != 0);
  return TExtended::FromBits({false, static_cast<std::uint16_t>(TExtendedBits::ExponentBias + exponent), significand});
}

// 10^a for a = 0..31.
inline constexpr TExtended PowersOfTenUnits[32] = {
    PowerOfTen(0, 0x8000000000000000),    // 1e0
    PowerOfTen(3, 0xA000000000000000),    // 1e1
    PowerOfTen(6, 0xC800000000000000),    // 1e2
    PowerOfTen(9, 0xFA00000000000000),    // 1e3
    PowerOfTen(13, 0x9C40000000000000),   // 1e4
    PowerOfTen(16, 0xC350000000000000),   // 1e5
    PowerOfTen(19, 0xF424000000000000),   // 1e6
    PowerOfTen(23, 0x9896800000000000),   // 1e7
    PowerOfTen(26, 0xBEBC200000000000),   // 1e8
    PowerOfTen(29, 0xEE6B280000000000),   // 1e9
    PowerOfTen(33, 0x9502F90000000000),   // 1e10
    PowerOfTen(36, 0xBA43B74000000000),   // 1e11
    PowerOfTen(39, 0xE8D4A51000000000),   // 1e12
    PowerOfTen(43, 0x9184E72A00000000),   // 1e13
    PowerOfTen(46, 0xB5E620F480000000),   // 1e14
    PowerOfTen(49, 0xE35FA931A0000000),   // 1e15
    PowerOfTen(53, 0x8E1BC9BF04000000),   // 1e16
    PowerOfTen(56, 0xB1A2BC2EC5000000),   // 1e17
    PowerOfTen(59, 0xDE0B6B3A76400000),   // 1e18
    PowerOfTen(63, 0x8AC7230489E80000),   // 1e19
    PowerOfTen(66, 0xAD78EBC5AC620000),   // 1e20
    PowerOfTen(69, 0xD8D726B7177A8000),   // 1e21
    PowerOfTen(73, 0x878678326EAC9000),   // 1e22
    PowerOfTen(76, 0xA968163F0A57B400),   // 1e23
    PowerOfTen(79, 0xD3C21BCECCEDA100),   // 1e24
    PowerOfTen(83, 0x84595161401484A0),   // 1e25
    PowerOfTen(86, 0xA56FA5B99019A5C8),   // 1e26
    PowerOfTen(89, 0xCECB8F27F4200F3A),   // 1e27
    PowerOfTen(93, 0x813F3978F8940984),   // 1e28
    PowerOfTen(96, 0xA18F07D736B90BE5),   // 1e29
    PowerOfTen(99, 0xC9F2C9CD04674EDF),   // 1e30
    PowerOfTen(102, 0xFC6F7C4045812296),  // 1e31
};

// 10^(32b) for b = 0..15.
inline constexpr TExtended PowersOfTenThirtyTwos[16] = {
    PowerOfTen(0, 0x8000000000000000),     // 1e0
    PowerOfTen(106, 0x9DC5ADA82B70B59E),   // 1e32
    PowerOfTen(212, 0xC2781F49FFCFA6D5),   // 1e64
    PowerOfTen(318, 0xEFB3AB16C59B14A3),   // 1e96
    PowerOfTen(425, 0x93BA47C980E98CE0),   // 1e128
    PowerOfTen(531, 0xB616A12B7FE617AA),   // 1e160
    PowerOfTen(637, 0xE070F78D3927556B),   // 1e192
    PowerOfTen(744, 0x8A5296FFE33CC930),   // 1e224
    PowerOfTen(850, 0xAA7EEBFB9DF9DE8E),   // 1e256
    PowerOfTen(956, 0xD226FC195C6A2F8C),   // 1e288
    PowerOfTen(1063, 0x81842F29F2CCE376),  // 1e320
    PowerOfTen(1169, 0x9FA42700DB900AD2),  // 1e352
    PowerOfTen(1275, 0xC4C5E310AEF8AA17),  // 1e384
    PowerOfTen(1381, 0xF28A9C07E9B09C59),  // 1e416
    PowerOfTen(1488, 0x957A4AE1EBF7F3D4),  // 1e448
    PowerOfTen(1594, 0xB83ED8DC0795A262),  // 1e480
};

// 10^(512c) for c = 0..9.
inline constexpr TExtended PowersOfTenFiveTwelves[10] = {
    PowerOfTen(0, 0x8000000000000000),      // 1e0
    PowerOfTen(1700, 0xE319A0AEA60E91C7),   // 1e512
    PowerOfTen(3401, 0xC976758681750C17),   // 1e1024
    PowerOfTen(5102, 0xB2B8353B3993A7E4),   // 1e1536
    PowerOfTen(6803, 0x9E8B3B5DC53D5DE5),   // 1e2048
    PowerOfTen(8504, 0x8CA554C020A1F0A6),   // 1e2560
    PowerOfTen(10204, 0xF9895D25D88B5A8B),  // 1e3072
    PowerOfTen(11905, 0xDD5DC8A2BF27F3F8),  // 1e3584
    PowerOfTen(13606, 0xC46052028A20979B),  // 1e4096
    PowerOfTen(15307, 0xAE3511626ED559F0),  // 1e4608
};

// The exponents the three tables cover: 32 units make each step of 32, 16 steps of
// 32 each step of 512.
static_assert(std::size(PowersOfTenUnits) == 32 && std::size(PowersOfTenThirtyTwos) == 512 / 32);
inline constexpr int PowerOfTenLimit = 512 * static_cast<int>(std::size(PowersOfTenFiveTwelves));

// Precondition: |n| < PowerOfTenLimit. v * 10^n for n >= 0, v / 10^|n| for n < 0:
// multiplied (divided) by each factor of |n| in turn, each step rounded to extended
// and checked like every other operation. A factor of 10^0 would change nothing (a
// product or quotient by one is exact), so it is not applied.
inline TExtended ScaleByPowerOfTen(TExtended v, std::int32_t n) {
  assert(n > -PowerOfTenLimit && n < PowerOfTenLimit);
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
