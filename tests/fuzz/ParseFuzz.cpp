// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry readers on any text: both separators read alike, whichever
// the user's is; "," and "." may be swapped without changing the value; a
// valid text keeps its value with blanks around it; the value is finite;
// the three readers agree.
#include <cmath>
#include <cstdint>
#include <string>

#include "DecimalText.h"
#include "FuzzText.h"

using namespace medcalc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the separator, the rest is the text.
    const char16_t separator = (data[0] & 1) != 0 ? u',' : u'.';
    for (const std::u16string& text :
         {fuzz::Utf16Units(data + 1, size - 1), fuzz::SplitTexts(data + 1, size - 1, 1)[0]}) {
        const auto value = TryReadEntry(text, separator);
        FUZZ_CHECK(TryReadEntry(text, separator == u',' ? u'.' : u',') == value);
        std::u16string swapped = text;
        for (char16_t& c : swapped) {
            if (c == u',' || c == u'.') c = c == u',' ? u'.' : u',';
        }
        FUZZ_CHECK(TryReadEntry(swapped, separator) == value);
        FUZZ_CHECK(ReadEntryOrZero(text, separator) == value.value_or(0.0L));
        bool threw = false;
        try {
            FUZZ_CHECK(ReadEntry(text, separator) == *value);
        } catch (const ConversionError&) {
            threw = true;
        }
        FUZZ_CHECK(threw == !value.has_value());
        if (value) {
            FUZZ_CHECK(std::isfinite(*value));
            FUZZ_CHECK(TryReadEntry(u"  " + text + u" ", separator) == value);
        }
    }
    return 0;
}
