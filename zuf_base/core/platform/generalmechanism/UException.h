#pragma once

#include "ZufBaseExport.h"

#include <cstddef>

// The framework's one place for broken preconditions. Assert writes a report
// to the system log and to the standard log and returns: the caller goes on.
class ZUF_BASE_EXPORT UException
{
public:
    using AssertHook = bool (*)(const char* condition, const char* comment, const char* file, int line);

    static void Assert(const char* condition, const char* comment, const char* file, int line);

    // Copies value into out (size bytes, always zero-terminated, cut when
    // longer), replacing each macro reference, a name between two '%', by
    // the value of that name in the section "MACROS" of iniFile (empty when
    // the name is not there). Blanks and tabs around the name are ignored;
    // "%%" or a name of blanks only is copied unchanged; a '%' without a
    // closing one is copied with the rest of the value. Replacements are not
    // expanded again.
    static void ExpandMacros(const char* iniFile, const char* value, char* out, size_t size);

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
