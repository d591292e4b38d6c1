#include "UException.h"

#include "UStdLog.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <atomic>
#include <cstdio>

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
