// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fixed4.h"

#include "DecimalText.h"

namespace medcalc {

Fixed4 ReadFixed4Entry(const EntryText& text, char16_t separator) {
    return ToFixed4(Extended(ReadEntryOrZero(text, separator)));
}

}  // namespace medcalc
