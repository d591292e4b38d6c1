#include "UCounterOutputReport.h"

#include <cstdio>

// The log bridge links nothing of the framework, so a counter name that
// cannot be stored is reported on the standard error stream, where a
// program's own log would not hide it.
void UCounterOutputReport(const char* condition, const char* comment, const char* file, int line)
{
    std::fprintf(stderr, "logbridge: counter refused (%s) %s at %s:%d\n", condition ? condition : "",
                 comment ? comment : "", file ? file : "", line);
}
