#pragma once

#include "ZufBaseExport.h"

// The framework's one place for broken preconditions. Assert writes a report
// to the system log and to the standard log and returns: the caller goes on.
class ZUF_BASE_EXPORT UException
{
public:
    using AssertHook = bool (*)(const char* condition, const char* comment, const char* file, int line);

    static void Assert(const char* condition, const char* comment, const char* file, int line);

    // Replaces the process-wide hook (null removes it). A hook that answers
    // false suppresses the report.
    void SetAssertHook(AssertHook hook);
};

// Reports the condition text when it does not hold; the code after it runs on.
#define ZUF_ASSERT(cond)                                              \
    do                                                                \
    {                                                                 \
        if (!(cond))                                                  \
            UException::Assert(#cond, "", __FILE__, __LINE__);        \
    } while (0)

#define ZUF_ASSERT_MSG(cond, comment)                                 \
    do                                                                \
    {                                                                 \
        if (!(cond))                                                  \
            UException::Assert(#cond, (comment), __FILE__, __LINE__); \
    } while (0)
