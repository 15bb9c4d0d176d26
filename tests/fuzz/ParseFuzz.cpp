// The number grammar on any text: the one-pass entry reading equals
// normalizing then parsing; a valid text keeps its value with blanks around
// it; the value is finite; the three parse rules agree.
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
        const std::u16string normalized = NormalizeDecimalSeparator(text, separator);
        FUZZ_CHECK(normalized.size() == text.size());
        const auto value = TryParseDecimal(normalized, separator);
        FUZZ_CHECK(TryReadEntry(text, separator) == value);
        FUZZ_CHECK(ReadEntryOrZero(text, separator) == value.value_or(0.0L));
        FUZZ_CHECK(ParseDecimalOrZero(normalized, separator) == value.value_or(0.0L));
        bool threw = false;
        try {
            FUZZ_CHECK(ParseDecimal(normalized, separator) == *value);
        } catch (const ConversionError&) {
            threw = true;
        }
        FUZZ_CHECK(threw == !value.has_value());
        if (value) {
            FUZZ_CHECK(std::isfinite(*value));
            FUZZ_CHECK(TryParseDecimal(u"  " + normalized + u" ", separator) == value);
        }
    }
    return 0;
}
