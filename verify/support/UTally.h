// The tally of a run of comparisons in a test: counts the cases and the
// mismatches, fails the test with an account of the first few, and prints the
// figures when the run ends, as "[FAMILY] NAME: N cases, M mismatches, T s".
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace trelvin::verify {

class TTally {
 public:
  TTally(const char* family, const char* name) : Family(family), Name(name), Start(std::chrono::steady_clock::now()) {}
  TTally(const TTally&) = delete;
  TTally& operator=(const TTally&) = delete;
  ~TTally() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::printf("[%s] %s: %ld cases, %ld mismatches, %.2f s\n", Family, Name, CaseCount, Mismatches, seconds);
    EXPECT_EQ(Mismatches, 0) << Name;
  }

  long Cases() const { return CaseCount; }

  // One case; a mismatch is its account.
  void Count(const std::optional<std::string>& mismatch) {
    Count(!mismatch, [&] { return *mismatch; });
  }
  // One case; account() gives the account of a mismatch, made only when needed.
  template <class Account>
  void Count(bool same, Account account) {
    ++CaseCount;
    if (!same && ++Mismatches <= ShownMismatches) ADD_FAILURE() << Name << ": " << account();
  }

 private:
  static constexpr long ShownMismatches = 10;
  const char* Family;
  const char* Name;
  std::chrono::steady_clock::time_point Start;
  long CaseCount = 0, Mismatches = 0;
};

}  // namespace trelvin::verify
