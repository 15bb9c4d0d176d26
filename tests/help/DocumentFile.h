// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A document the help tests read whole: the help pages and the manual
// pages. A failure to open or read it, or a file far larger than a
// document, fails the test that asked and gives what was read.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace medcalc::testing {

// A document is well under a megabyte; anything far larger is not one.
inline constexpr std::size_t kMaxDocumentBytes = 1 << 20;

inline std::string ReadDocument(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return {};
    }
    std::string text;
    char buffer[8192];
    std::size_t n;
    while (text.size() <= kMaxDocumentBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    if (std::ferror(file) != 0) ADD_FAILURE() << "cannot read " << path;
    if (text.size() > kMaxDocumentBytes) ADD_FAILURE() << path << " is larger than " << kMaxDocumentBytes << " bytes";
    std::fclose(file);
    return text;
}

}  // namespace medcalc::testing
