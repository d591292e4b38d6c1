#include "FsPlatformLink.h"

#include "UDrvSymbol.h"
#include "UGlobalCharsetCodec.h"
#include "UPeriPALImp.h"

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

// The peripheral text functions while they can serve `text`: once the
// framework's start-up has filled their table, and only while the table has
// its codec. The framework's shut-down takes the codec away but leaves the
// slots filled, and the functions then find nothing (a character's length is
// 0); a process that lives on after the framework has ended (the host of a
// stopped storage service, a process that starts the framework again) would
// then find no separator in any path and fail every file operation. Without
// a usable table the same walks run with the process code page's codec.
const PeriPAL* Table(const char* text)
{
    const PeriPAL* table = GetPeriPAL();
    return (table != nullptr && table->CharSize != nullptr && table->StrChr != nullptr &&
            table->StrRChr != nullptr && table->StrEndWith != nullptr && table->CharSize(text) > 0)
               ? table
               : nullptr;
}

int CharSize(const char* p)
{
    if (p == nullptr || *p == '\0')
        return 0;
    // The table's answer is 0 once its codec has gone.
    const PeriPAL* table = GetPeriPAL();
    int n = table != nullptr && table->CharSize != nullptr ? table->CharSize(p) : 0;
    if (n < 1)
        n = UGlobalCharsetCodec::Instance()->CharSize(p);
    return n < 1 ? 1 : n;
}

const char* StrChr(const char* text, char ch)
{
    if (text == nullptr || *text == '\0')
        return nullptr;
    if (const PeriPAL* table = Table(text))
        return table->StrChr(text, ch);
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
    if (const PeriPAL* table = Table(text))
        return table->StrRChr(text, ch);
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
    if (text == nullptr || *text == '\0')
        return false;
    if (const PeriPAL* table = Table(text))
        return table->StrEndWith(text, ch) != 0;
    const char* last = StrRChr(text, ch);
    return last != nullptr && last[1] == '\0';
}

bool DriveActive(char key)
{
    return UDrvSymbol::Instance()->GetDrvActive(key);
}
} // namespace fslink
