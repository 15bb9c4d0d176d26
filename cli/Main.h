// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The command-line calculator as a function, called by the system's entry
// point (EntryPosix.cpp, EntryWindows.cpp): arguments in UTF-8, returns
// the exit status.
#pragma once

namespace medcalc::cli {

int Main(int argc, char** argv);

}  // namespace medcalc::cli
