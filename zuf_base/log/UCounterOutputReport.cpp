#include "UCounterOutputReport.h"

#include "UException.h"

// In the framework base a counter name that cannot be stored is a broken
// precondition like any other.
void UCounterOutputReport(const char* condition, const char* comment, const char* file, int line)
{
    UException::Assert(condition, comment, file, line);
}
