// Helpers shared by the core's tests.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "Outcome.h"
#include "Utf.h"

namespace medcalc::test {

// The separators every table runs with.
inline constexpr char16_t kSeparators[] = {u',', u'.'};

// An expected text written with "," as the separator, for the separator
// under test.
inline std::u16string WithSeparator(std::u16string_view text, char16_t separator) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c == u',') c = separator;
    }
    return out;
}

inline std::u16string U16(std::string_view utf8) { return FromUtf8(utf8); }

}  // namespace medcalc::test

// Readable failure messages for box writes.
namespace medcalc {
inline void PrintTo(const BoxWrite& write, std::ostream* os) {
    *os << write.box << ": \"" << ToUtf8(write.text) << '"';
}
}  // namespace medcalc
