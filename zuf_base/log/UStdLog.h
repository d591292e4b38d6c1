#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UStdLogPrivate;
struct UStdLogItem;

// Predefined log events, raised by numeric id or by GUID text, optionally
// filled with one number or one text. The events are defined in the XML
// file of the location "STANDARD_LOG_DEFINE_PATH", read once when the
// instance is made; an event the file does not define writes nothing. A
// fatal event is followed by event 100007 with the metrics key queue.
class ZUF_BASE_EXPORT UStdLog
{
public:
    // The id of the event that carries the metrics key queue.
    static constexpr int32_t KEYS_EVENT_ID = 100007;

    static UStdLog* Instance();
    // For test programs, which run many cases in one process: drops the
    // definitions, so that the next Instance reads the file again. No other
    // thread may raise events meanwhile.
    static void ResetForTesting();

    void Log(int32_t id);
    void Log(int32_t id, int32_t number);
    void Log(int32_t id, const char* text);
    void Log(const char* guid);
    void Log(const char* guid, int32_t number);
    void Log(const char* guid, const char* text);

private:
    UStdLog();
    ~UStdLog();
    UStdLog(const UStdLog&) = delete;
    UStdLog& operator=(const UStdLog&) = delete;

    void Init();
    void LogItem(const UStdLogItem& def, int32_t id);
    void LogItemWithNum(const UStdLogItem& def, int32_t id, int32_t number);
    void LogItemWithStr(const UStdLogItem& def, int32_t id, const char* text);
    // After a fatal line of the event id: the metrics key event.
    void LogKeys(int32_t id);

    UStdLogPrivate* m_pData;
};
