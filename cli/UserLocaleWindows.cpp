// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The decimal symbol from the user's regional settings, without Qt.
#include <windows.h>

#include "UserLocale.h"

namespace medcalc {

char16_t UserDecimalSeparator() {
    wchar_t symbol[8] = {};
    // The count includes the terminating NUL: 2 for a single character.
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    return length == 2 ? static_cast<char16_t>(symbol[0]) : u'.';
}

}  // namespace medcalc
