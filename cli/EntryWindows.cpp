// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows hands the arguments over as UTF-16 (wmain, linked with
// -municode); the narrow main would get them in the ANSI code page, where
// "Эозинофилы" can arrive as "??????????". They are passed on as UTF-8.
#include <windows.h>

#include <string>
#include <vector>

#include "Main.h"

namespace {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD, which no option
// or number accepts.
std::string Utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return medcalc::cli::Main(argc, pointers.data());
}
