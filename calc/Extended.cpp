// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Extended.h"

#include <cmath>
#include <cstring>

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

Extended Exp(Extended x) { return Extended(std::exp(x.Value())); }

Extended Sqrt(Extended x) {
    if (x.Value() < 0.0L) RaiseArithmeticFault(ArithmeticFault::InvalidOperation);
    return Extended(std::sqrt(x.Value()));
}

}  // namespace medcalc
