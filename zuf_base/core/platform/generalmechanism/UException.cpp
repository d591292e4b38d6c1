#include "UException.h"

#include "UPrivateProfile.h"
#include "UStdLog.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::atomic<UException::AssertHook> g_AssertHook{nullptr};
}

void UException::Assert(const char* condition, const char* comment, const char* file, int line)
{
    if (AssertHook hook = g_AssertHook.load(); hook != nullptr && !hook(condition, comment, file, line))
        return;

    char text[1024] = {};
    std::snprintf(text, sizeof(text), "Assertion!!!\nFilename:%s\nLine:%d\nCondition:%s\nComment:%s\n",
                  file ? file : "", line, condition ? condition : "", comment ? comment : "");
    // The report is logged as finished text, never as a format.
    USysLog::Instance()->Fatal("zuvavir.exception", UStrLogItem("%s", text));
    UStdLog::Instance()->Log("D9455A37-9E21-47EE-928D-47F7C9541B08", "Software Assert!");
}

void UException::SetAssertHook(AssertHook hook)
{
    g_AssertHook.store(hook);
}

void UException::ExpandMacros(const char* iniFile, const char* value, char* out, size_t size)
{
    if (out == nullptr || size == 0)
        return;
    const std::string text = value ? value : "";
    std::string result;
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t open = text.find('%', pos);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('%', open + 1);
        if (close == std::string::npos)
            break;
        result.append(text, pos, open - pos);
        const std::string inner = text.substr(open + 1, close - open - 1);
        const size_t first = inner.find_first_not_of(" \t");
        if (first == std::string::npos)
        {
            // Nothing but blanks between the two signs: not a macro.
            result.append(text, open, close - open + 1);
        }
        else
        {
            const size_t last = inner.find_last_not_of(" \t");
            const std::string name = inner.substr(first, last - first + 1);
            char replacement[1024] = {};
            UPrivateProfile::GetString(iniFile, "MACROS", name.c_str(), "", replacement, sizeof(replacement));
            result += replacement;
        }
        pos = close + 1;
    }
    if (pos < text.size())
        result.append(text, pos, std::string::npos);
    const size_t n = result.size() < size - 1 ? result.size() : size - 1;
    std::memcpy(out, result.data(), n);
    out[n] = '\0';
}
