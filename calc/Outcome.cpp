// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Outcome.h"

namespace medcalc {

std::string_view OutcomeKindName(OutcomeKind kind) {
    switch (kind) {
    case OutcomeKind::Result: return "result";
    case OutcomeKind::Empty: return "empty";
    case OutcomeKind::Unchanged: return "unchanged";
    case OutcomeKind::Failure: return "failure";
    }
    return "failure";
}

}  // namespace medcalc
