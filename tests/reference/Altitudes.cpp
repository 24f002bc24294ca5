// The three altitudes and the line that shows them, largest first.
#include "Reference.h"

#include "TrappingUnit.h"

namespace Reference {
namespace {

using Detail::Extended;
using Detail::FromDoubleBits;

bool Greater(double x, double y) { return Detail::Compare(FromDoubleBits(x), FromDoubleBits(y)) > 0; }

std::string Shown(double h) { return FormatFixed(FromDouble(h), 0, 3); }

} // namespace

// Each height is twice the area over its side: area 6 with sides 3, 4 and 5 gives 4, 3 and 2.4.
Heights ComputeHeights(double area, double sideAB, double sideBC, double sideCA)
{
    Detail::TrappingUnit unit;
    Heights h{};
    auto height = [&](double side) {
        const Extended twiceArea = unit.Multiply(Detail::FromInteger(2), FromDoubleBits(area));
        // The quotient stays Extended until Store turns it into the double that is kept.
        return unit.Store(unit.Divide(twiceArea, FromDoubleBits(side)));
    };
    h.HeightAB = height(sideAB);
    h.HeightBC = height(sideBC);
    h.HeightCA = height(sideCA);
    // Read after the last height, since the same unit does the arithmetic for all three.
    h.Fail = unit.Fail();
    return h;
}

// Sorts by two or three comparisons: heights 3, 5, 4 fail all three tests on the else side and
// come out as 5, 4, 3. Equal heights may land in either order, which leaves the line unchanged.
std::string AltitudeLine(double hAB, double hBC, double hCA)
{
    double first, second, third;
    if (Greater(hAB, hBC)) {
        if (Greater(hBC, hCA))
            first = hAB, second = hBC, third = hCA;
        else if (Greater(hAB, hCA))
            first = hAB, second = hCA, third = hBC;
        else
            first = hCA, second = hAB, third = hBC;
    } else {
        if (Greater(hCA, hBC))
            first = hCA, second = hBC, third = hAB;
        else if (Greater(hAB, hCA))
            first = hBC, second = hAB, third = hCA;
        else
            first = hBC, second = hCA, third = hAB;
    }
    return Shown(first) + ' ' + Shown(second) + ' ' + Shown(third);
}

} // namespace Reference
