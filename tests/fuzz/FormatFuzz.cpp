// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Both formatters on arbitrary 80-bit values and fixed-point counts: no
// crash or out-of-bounds read on any value; only the characters a result
// may hold; a Fixed4 written with four decimals reads back to its count;
// an extended value written by FormatGeneral reads back to within its 15
// significant digits.
//
// The round trip of a count holds below 2^62: reading divides the digits
// by 10^4 and ToFixed4 multiplies by 10^4, each rounded to 64 significant
// bits, so the count may come back off by one above that.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "DecimalText.h"
#include "Format.h"
#include "FuzzText.h"

using namespace medcalc;

namespace {

bool OnlyResultCharacters(const std::u16string& text, char16_t separator) {
    for (const char16_t c : text) {
        const bool ok = (c >= u'0' && c <= u'9') || c == u' ' || c == u'-' || c == u'E' || c == separator ||
                        c == u'N' || c == u'A' || c == u'I' || c == u'F';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 13) return 0;
    const char16_t separator = (data[0] & 1) != 0 ? u',' : u'.';
    const int width = data[1] % 24;
    const int decimals = data[2] % 12;

    long double value = 0.0L;
    std::memcpy(&value, data + 3, 10);  // any bit pattern of the 80-bit format
    const std::u16string fixed = FormatFixed(value, width, decimals, separator);
    FUZZ_CHECK(static_cast<int>(fixed.size()) >= width);
    FUZZ_CHECK(OnlyResultCharacters(fixed, separator));
    const std::u16string general = FormatGeneral(value, separator);
    FUZZ_CHECK(OnlyResultCharacters(general, separator));
    if (std::isnormal(value)) {
        const auto back = TryReadEntry(general, separator);
        FUZZ_CHECK(back.has_value());
        // 15 significant digits, and the power-of-ten scaling's own error.
        FUZZ_CHECK(std::fabs(*back - value) <= std::fabs(value) * 1e-14L || !std::isnormal(*back));
    } else if (std::isfinite(value)) {
        FUZZ_CHECK(general == u"0");  // zero and denormals
    }

    std::int64_t count = 0;
    std::memcpy(&count, data + 3, sizeof count);
    const std::u16string text = FormatFixed(Fixed4{count}, width, 4, separator);
    FUZZ_CHECK(OnlyResultCharacters(text, separator));
    const std::int64_t back = ToFixed4(Extended(ReadEntry(text, separator))).count;
    constexpr std::int64_t kExactRoundTrip = std::int64_t{1} << 62;
    FUZZ_CHECK(back == count || count >= kExactRoundTrip || count <= -kExactRoundTrip);
    const std::u16string rounded = FormatFixed(Fixed4{count}, width, decimals, separator);
    FUZZ_CHECK(TryReadEntry(rounded, separator).has_value());
    return 0;
}
