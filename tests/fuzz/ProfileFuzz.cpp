// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The position file's rules on any file contents: reading never fails and
// gives a value in range or the default; a save changes the key it sets
// and nothing else that a read can see; a second save of the same value
// changes nothing.
#include <QByteArray>
#include <cstdint>

#include "FuzzText.h"
#include "ProfileFile.h"

using namespace medcalc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto left = ProfileValue(text, "Options", "left");
    const auto top = ProfileValue(text, "Options", "top");
    const auto other = ProfileValue(text, "Other", "key");
    if (left) (void)ProfileInteger(*left, 10);
    if (top) (void)ProfileInteger(*top, 10);

    const QByteArray written = WithProfileValue(text, "Options", "left", "1234");
    FUZZ_CHECK(ProfileValue(written, "OPTIONS", "LEFT") == QByteArray("1234"));
    FUZZ_CHECK(ProfileInteger(*ProfileValue(written, "Options", "left"), 10) == 1234);
    FUZZ_CHECK(ProfileValue(written, "Options", "top") == top);
    FUZZ_CHECK(ProfileValue(written, "Other", "key") == other);
    FUZZ_CHECK(WithProfileValue(written, "Options", "left", "1234") == written);
    return 0;
}
