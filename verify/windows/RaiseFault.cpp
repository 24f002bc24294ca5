// raise_fault invalid-op|zero-divide|overflow: a program whose flow ends with
// that floating-point failure, taken from the core's checked arithmetic and
// guarded as the programs' flows are. No input of the programs divides by zero;
// this one does.
#include <cstdio>
#include <cstring>

#include "core/UExtended.h"
#include "core/UProgram.h"

namespace {

void InvalidOperation() { trelvin::StoreDouble(trelvin::Sqrt(trelvin::TExtended(-1))); }
void DivideByZero() { trelvin::StoreDouble(trelvin::TExtended(1) / trelvin::TExtended(0)); }
void Overflow() { trelvin::StoreDouble(trelvin::TExtended(1e308) * trelvin::TExtended(10)); }

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* Name;
    void (*Flow)();
  } faults[] = {{"invalid-op", InvalidOperation}, {"zero-divide", DivideByZero}, {"overflow", Overflow}};
  for (const auto& fault : faults)
    if (argc == 2 && std::strcmp(argv[1], fault.Name) == 0) return trelvin::RunProgram(fault.Flow);
  std::fprintf(stderr, "usage: raise_fault invalid-op|zero-divide|overflow\n");
  return 2;
}
