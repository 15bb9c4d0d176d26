#include "Extended.h"

#include <cmath>

namespace medcalc {

const char* ArithmeticFaultMessage(ArithmeticFault fault) {
    switch (fault) {
    case ArithmeticFault::InvalidOperation: return "Invalid floating point operation";
    case ArithmeticFault::DivisionByZero: return "Floating point division by zero";
    case ArithmeticFault::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

void RaiseArithmeticFault(ArithmeticFault fault) { throw ArithmeticError(fault); }

Extended Ln(Extended x) {
    if (x.Value() == 0.0L) RaiseArithmeticFault(ArithmeticFault::DivisionByZero);
    if (x.Value() < 0.0L) RaiseArithmeticFault(ArithmeticFault::InvalidOperation);
    return Extended(std::log(x.Value()));
}

Extended RoundHalfEven(Extended x) {
    // The rounding mode is never changed from round-to-nearest-even.
    return Extended(std::nearbyint(x.Value()));
}

std::int64_t RoundToInt64(Extended x) {
    const long double r = std::nearbyint(x.Value());
    constexpr long double kLimit = 0x1p63L;  // 2^63, exact
    if (!(r >= -kLimit && r < kLimit)) RaiseArithmeticFault(ArithmeticFault::InvalidOperation);
    return static_cast<std::int64_t>(r);
}

}  // namespace medcalc
