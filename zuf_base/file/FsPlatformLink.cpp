#include "FsPlatformLink.h"

#include "UGlobalCharsetCodec.h"

#include <cstring>

namespace fslink
{
namespace
{
// A character never runs past the terminating zero, whatever the codec
// reports for a damaged text.
int BoundedSize(const char* p, int size)
{
    for (int i = 1; i < size; ++i)
        if (p[i] == '\0')
            return i;
    return size;
}

// Walk rule A: a two-byte character is skipped whole, anything else by one.
int StepA(const char* p)
{
    int n = CharSize(p);
    return n == 2 ? BoundedSize(p, 2) : 1;
}

// Walk rule B: two- and three-byte characters are skipped whole.
int StepB(const char* p)
{
    int n = CharSize(p);
    return (n == 2 || n == 3) ? BoundedSize(p, n) : 1;
}
} // namespace

int CharSize(const char* p)
{
    if (p == nullptr || *p == '\0')
        return 0;
    int n = UGlobalCharsetCodec::Instance()->CharSize(p);
    return n < 1 ? 1 : n;
}

const char* StrChr(const char* text, char ch)
{
    if (text == nullptr || *text == '\0')
        return nullptr;
    for (const char* p = text; *p != '\0';)
    {
        int step = StepA(p);
        if (step == 1 && *p == ch)
            return p;
        p += step;
    }
    return nullptr;
}

const char* StrRChr(const char* text, char ch)
{
    if (text == nullptr || *text == '\0')
        return nullptr;
    const char* found = nullptr;
    for (const char* p = text; *p != '\0';)
    {
        int step = StepB(p);
        if (step == 1 && *p == ch)
            found = p;
        p += step;
    }
    return found;
}

bool StrEndWith(const char* text, char ch)
{
    const char* last = StrRChr(text, ch);
    return last != nullptr && last[1] == '\0';
}

bool DriveActive(char /*key*/)
{
    // No drive letters are known to the file layer on this platform yet.
    return false;
}
} // namespace fslink
