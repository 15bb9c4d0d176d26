// SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The arguments come as the bytes the caller gave, UTF-8 in any usual locale.
#include "Main.h"

int main(int argc, char** argv) { return medcalc::cli::Main(argc, argv); }
