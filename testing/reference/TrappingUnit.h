// Straight-line arithmetic under traps: the first failure ends the computation,
// so it is kept and every later step yields zero without being carried out.
#pragma once

#include "DoubleFormat.h"
#include "Extended.h"

namespace Reference::Detail {

class TrappingUnit {
 public:
  Failure Fail() const { return fail_; }
  bool Failed() const { return fail_ != Failure::None; }

  Extended Add(const Extended& a, const Extended& b) { return Failed() ? Extended{} : Take(Detail::Add(a, b)); }
  Extended Subtract(const Extended& a, const Extended& b) {
    return Failed() ? Extended{} : Take(Detail::Subtract(a, b));
  }
  Extended Multiply(const Extended& a, const Extended& b) {
    return Failed() ? Extended{} : Take(Detail::Multiply(a, b));
  }
  Extended Divide(const Extended& a, const Extended& b) { return Failed() ? Extended{} : Take(Detail::Divide(a, b)); }
  Extended SquareRoot(const Extended& a) { return Failed() ? Extended{} : Take(Detail::SquareRoot(a)); }

  double Store(const Extended& value) {
    if (Failed()) return 0;
    const Stored s = RoundToDouble(value);
    fail_ = s.Fail;
    return Failed() ? 0 : s.Value;
  }

 private:
  Extended Take(const Rounded& r) {
    fail_ = r.Fail;
    return Failed() ? Extended{} : r.Value;
  }

  Failure fail_ = Failure::None;
};

}  // namespace Reference::Detail
