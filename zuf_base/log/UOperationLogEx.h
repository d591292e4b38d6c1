#pragma once

#include "UOperationLogItem.h"
#include "UTime.h"
#include "ZufBaseExport.h"

struct UMessage;

// The operation-log writer of one module: operation lines for people
// ("zuvavir.operation") and replay records, one CSV line per user input
// ("zuvavir.operation.replay"), each with the milliseconds since the
// writer's previous record.
//
// The time of day comes from the machine's clock (USystemClock, which tests
// replace). A writer takes no lock and belongs to the main task: the replay
// forms ask the screen (object 0x1001001) for the cursor position through a
// synchronous message.
class ZUF_BASE_EXPORT UOperationLogEx
{
public:
    // Module 0, the record's event id 0.
    UOperationLogEx();
    explicit UOperationLogEx(LOG_MODULE module);
    UOperationLogEx(const UOperationLogEx& other);
    UOperationLogEx& operator=(const UOperationLogEx& other);
    virtual ~UOperationLogEx();

    // "[title:text]".
    void AppendLog(const char* title, const char* text);
    // "[event text:text]", unless the event is marked ignored.
    void AppendLog(LogType type, int eventId, const char* text);
    // The replay record of one input (p, or g for a gesture), after the
    // filters of repeated and uninteresting inputs; function ids 100000 to
    // 199999 go to the registered outside recorder instead.
    void AppendLog(LogType type, int eventId, int funcId, UMessage* msg);
    // One m record with two values of the caller's.
    void AppendLog(LogType type, int eventId, int funcId, int value1, int value2, UMessage* msg);

    void SetLogType(LogType type);
    const UOperationLogItem& GetLogItem() const { return *m_pLogItem; }

private:
    // The time of day now, from the machine's clock.
    static UTime CurrentTime();
    // Milliseconds from the previous record to now; a span across midnight
    // counts the day on.
    int MSecondsSinceLast(const UTime& now) const;
    void WriteInputRecord(int eventId, int funcId, const UMessage& msg, const UTime& now);

    UOperationLogItem* m_pLogItem;
    UTime m_LastTime;
    int m_nLastFuncId;
};
