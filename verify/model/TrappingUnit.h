// Straight-line arithmetic under traps: the first failure ends the computation,
// so it is kept and every later step yields zero without being carried out.
#pragma once

#include "verify/model/DoubleFormat.h"
#include "verify/model/Extended.h"

namespace trelvin::reference::detail {

class TTrappingUnit {
 public:
  TOutcome Outcome() const { return Trapped; }
  bool Failed() const { return Trapped != TOutcome::None; }

  TDecoded Add(const TDecoded& a, const TDecoded& b) { return Failed() ? TDecoded{} : Take(detail::Add(a, b)); }
  TDecoded Subtract(const TDecoded& a, const TDecoded& b) {
    return Failed() ? TDecoded{} : Take(detail::Subtract(a, b));
  }
  TDecoded Multiply(const TDecoded& a, const TDecoded& b) {
    return Failed() ? TDecoded{} : Take(detail::Multiply(a, b));
  }
  TDecoded Divide(const TDecoded& a, const TDecoded& b) { return Failed() ? TDecoded{} : Take(detail::Divide(a, b)); }
  TDecoded SquareRoot(const TDecoded& a) { return Failed() ? TDecoded{} : Take(detail::SquareRoot(a)); }

  double Store(const TDecoded& value) {
    if (Failed()) return 0;
    const TStored s = RoundToDouble(value);
    Trapped = s.Outcome;
    return Failed() ? 0 : s.Value;
  }

 private:
  TDecoded Take(const TRounded& r) {
    Trapped = r.Outcome;
    return Failed() ? TDecoded{} : r.Value;
  }

  TOutcome Trapped = TOutcome::None;
};

}  // namespace trelvin::reference::detail
