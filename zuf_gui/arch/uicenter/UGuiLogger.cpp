#include "UGuiLogger.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UFuncLogIdLibrary.h"
#include "UMetricsManager.h"
#include "UOperationLogEx.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
constexpr int kDisplayBase = 1000000;

constexpr LOG_MODULE kDialogLogModule = static_cast<LOG_MODULE>(10);

int DisplayNumber(int key)
{
    return static_cast<int>(static_cast<int64_t>(key) - kDisplayBase);
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// The dialogs' operation log, made on first use and destroyed at exit.
UOperationLogEx& DialogOperationLog()
{
    static UOperationLogEx s_Log(kDialogLogModule);
    return s_Log;
}

UPoint MainCursorPosition()
{
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    if (cursor == nullptr)
        return UPoint(0, 0);
    return UPoint(cursor->GetPosiX(), cursor->GetPosiY());
}
} // namespace

UGuiLogger::MetricsObserver UGuiLogger::s_MetricsObserver = nullptr;

bool UGuiLogger::IsExcluded(int key)
{
    return (key >= 0x8003 && key <= 0x801D) || (key >= 100000 && key <= 199999) || key == -10;
}

void UGuiLogger::Write(const char* text)
{
    Write(text, text);
}

void UGuiLogger::Write(const char* operationText, const char* metricsText)
{
    USysLog::Instance()->Info(kLoggerName, UStrLogItem("%s", operationText));
    UMetricsManager::Instance()->Log(metricsText);
    if (s_MetricsObserver != nullptr)
        s_MetricsObserver(metricsText);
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

void UGuiLogger::LogUI(const char* action, const char* text)
{
    std::string line;
    if (text == nullptr || text[0] == '\0')
    {
        const UPoint cursor = MainCursorPosition();
        line = "[" + std::string(OrEmpty(action)) + "(" + std::to_string(cursor.GetX()) + "." +
               std::to_string(cursor.GetY()) + ")]";
    }
    else
    {
        line = "[" + std::string(OrEmpty(action)) + ":" + text + "]";
    }
    Write(line.c_str());
}

void UGuiLogger::LogUIWithPos(const char* action, const char* text, const UPoint& position)
{
    const std::string operationText = "[" + std::string(OrEmpty(action)) + "(" + std::to_string(position.GetX()) +
                                      "." + std::to_string(position.GetY()) + "):" + OrEmpty(text) + "]";
    const std::string metricsText = "[" + std::string(OrEmpty(action)) + ":" + OrEmpty(text) + "]";
    Write(operationText.c_str(), metricsText.c_str());
}

void UGuiLogger::LogCommonDialog(LogType type, int id, const char* title, const char* text)
{
    const std::string line = "{{" + std::string(OrEmpty(title)) + "}}:{{" + OrEmpty(text) + "}}";
    DialogOperationLog().AppendLog(type, id, line.c_str());
}

void UGuiLogger::LogStandardUI(LogType, int key, int, long long)
{
    UFuncLibrary::GetInstance()->GetFuncItem(key);
}
