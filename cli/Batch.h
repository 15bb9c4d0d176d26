// Batch mode: one calculation per line of tab-separated inputs.
#pragma once

#include <cstdio>

#include "Inputs.h"

namespace medcalc::cli {

// Reads lines from `in` and writes, for each, the line's columns followed
// by the page's result texts, the outcome, the beep flag (0/1) and the
// error message, tab-separated. A first line starting with "#" is copied
// through. A line with the wrong number of columns, or a list or check-box
// column out of range, is reported on `err` with its line number and
// answered with the outcome "bad-input"; the run goes on. One trailing
// carriage return of a line is dropped. Streams: memory stays flat.
// With `progress`, a running line count goes to `err`.
// Returns the exit status: 1 when any line was bad, else 0.
//   "20\t12\t100" (maddrey, ',') -> "20\t12\t100\t 42,6\tresult\t0\t"
int RunBatch(const Page& page, char16_t separator, std::FILE* in, std::FILE* out, std::FILE* err, bool progress);

}  // namespace medcalc::cli
