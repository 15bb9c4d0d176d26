// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyFilter.h"

namespace medcalc {

bool IsTypedCharacter(char16_t code, bool ctrlDown) { return code >= 32 && !ctrlDown; }

bool IsNumericCharacter(char16_t code) { return code == u',' || code == u'.' || (code >= u'0' && code <= u'9'); }

}  // namespace medcalc
