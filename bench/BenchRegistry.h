// The benchmark groups of trelvin_bench, registered by main before the run, and
// the pairs that the summary after the run sets side by side.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace trelvin::bench {

// Values are taken in turn from a set of this many (a power of two).
inline constexpr std::size_t SetSize = 4096;

// Registers one benchmark. With --benchmark_repetitions each gets a "min"
// aggregate besides mean, median and spread: the least disturbed repetition,
// which the summary compares when it is there.
benchmark::internal::Benchmark* Register(const std::string& name, void (*function)(benchmark::State&));

void RegisterFormatBenchmarks();
void RegisterTokenBenchmarks();
void RegisterTriangleBenchmarks();

}  // namespace trelvin::bench
