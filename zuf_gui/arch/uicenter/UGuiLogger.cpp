#include "UGuiLogger.h"

#include "UException.h"
#include "UFuncLogIdLibrary.h"
#include "UMetricsManager.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdint>
#include <cstdio>

namespace
{
constexpr int kDisplayBase = 1000000;

int DisplayNumber(int key)
{
    return static_cast<int>(static_cast<int64_t>(key) - kDisplayBase);
}
} // namespace

bool UGuiLogger::IsExcluded(int key)
{
    return (key >= 0x8003 && key <= 0x801D) || (key >= 100000 && key <= 199999) || key == -10;
}

void UGuiLogger::Write(const char* text)
{
    USysLog::Instance()->Info(kLoggerName, UStrLogItem("%s", text));
    UMetricsManager::Instance()->Log(text);
}

void UGuiLogger::LogKey(int key)
{
    if (IsExcluded(key))
        return;
    const UString name = UFuncLogIdLibrary::GetInstance()->GetLogName(key);
    char text[512];
    std::snprintf(text, sizeof text, "[%04d:%s]", DisplayNumber(key), name.CStr());
    Write(text);
}

void UGuiLogger::LogStandardUiWithMsg(const UStandardUi& ui, UMessage* msg)
{
    const int key = ui.funcId;
    if (IsExcluded(key))
        return;
    ZUF_ASSERT(msg);
    const UString name = UFuncLogIdLibrary::GetInstance()->GetLogName(key);
    char text[512];
    if (msg != nullptr && (msg->WParam != 0 || msg->LParam != 0))
        std::snprintf(text, sizeof text, "[%04d:%s]%d:%d", DisplayNumber(key), name.CStr(), msg->WParam,
                      static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam))));
    else
        std::snprintf(text, sizeof text, "[%04d:%s]", DisplayNumber(key), name.CStr());
    Write(text);
}
