#include "UStdLog.h"

#include "UStdLogItem.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UException.h"

#include <map>
#include <string>

class UStdLogPrivate
{
public:
    std::map<int32_t, UStdLogItem> byId;
    std::map<std::string, UStdLogItem> byGuid;
};

namespace
{
// Writes one line of a definition at its level; false for an unknown level.
bool WriteLine(const UStdLogItem& def, const UStrLogItem& line)
{
    USysLog* log = USysLog::Instance();
    const std::string& level = def.level;
    const char* logger = def.logger.c_str();
    if (level == "info")
        log->Info(logger, line);
    else if (level == "warning")
        log->Warn(logger, line);
    else if (level == "error")
        log->Error(logger, line);
    else if (level == "fatal")
        log->Fatal(logger, line);
    else
    {
        ZUF_ASSERT_MSG(0, "Log Level 不符合要求");
        return false;
    }
    return true;
}

void LogPlain(const UStdLogItem& def, int32_t id)
{
    WriteLine(def, UStrLogItem("[%d]%s", id, def.msg.c_str()));
}

std::string Template(const UStdLogItem& def, int32_t id)
{
    std::string text = "[";
    text += std::to_string(id);
    text += ']';
    text += def.msg;
    return text;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
void LogWithNumber(const UStdLogItem& def, int32_t id, int32_t number)
{
    WriteLine(def, UStrLogItem(Template(def, id).c_str(), number));
}

void LogWithText(const UStdLogItem& def, int32_t id, const char* text)
{
    WriteLine(def, UStrLogItem(Template(def, id).c_str(), text ? text : ""));
}
#pragma GCC diagnostic pop
} // namespace

UStdLog* UStdLog::Instance()
{
    static UStdLog instance;
    return &instance;
}

// The definitions come from the event definition file, which is read
// through the XML layer; until that file is loaded the tables are empty and
// every raised event writes nothing, as an undefined event does.
UStdLog::UStdLog() : m_pData(new UStdLogPrivate) {}

UStdLog::~UStdLog()
{
    delete m_pData;
}

void UStdLog::Log(int32_t id)
{
    auto it = m_pData->byId.find(id);
    if (it != m_pData->byId.end())
        LogPlain(it->second, id);
}

void UStdLog::Log(int32_t id, int32_t number)
{
    auto it = m_pData->byId.find(id);
    if (it != m_pData->byId.end())
        LogWithNumber(it->second, id, number);
}

void UStdLog::Log(int32_t id, const char* text)
{
    auto it = m_pData->byId.find(id);
    if (it != m_pData->byId.end())
        LogWithText(it->second, id, text);
}

void UStdLog::Log(const char* guid)
{
    if (guid == nullptr)
    {
        ZUF_ASSERT(guid);
        return;
    }
    auto it = m_pData->byGuid.find(guid);
    if (it != m_pData->byGuid.end())
        LogPlain(it->second, it->second.id);
}

void UStdLog::Log(const char* guid, int32_t number)
{
    if (guid == nullptr)
        return;
    auto it = m_pData->byGuid.find(guid);
    if (it != m_pData->byGuid.end())
        LogWithNumber(it->second, it->second.id, number);
}

void UStdLog::Log(const char* guid, const char* text)
{
    if (guid == nullptr)
        return;
    auto it = m_pData->byGuid.find(guid);
    if (it != m_pData->byGuid.end())
        LogWithText(it->second, it->second.id, text);
}
