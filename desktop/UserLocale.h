// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's regional settings.
#pragma once

namespace medcalc {

// The decimal symbol of the user's locale when it is a single character,
// else ".". Read anew on each call.
//   LC_ALL=ru_RU.UTF-8 -> ','   LC_ALL=C -> '.'
char16_t UserDecimalSeparator();

}  // namespace medcalc
