#pragma once

#include "UDate.h"
#include "UString.h"
#include "UTime.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The kind of record a caller writes (the UI centre's input records are
// type 1); the operation log only passes it on.
enum LogType : int32_t
{
};

// The module an operation-log writer belongs to (10: dialogs, 0: the exam
// mode); its meaning belongs to the callers.
enum LOG_MODULE : int32_t
{
};

// The record an operation-log writer keeps about itself. The lines the
// writer produces carry none of these fields.
class ZUF_BASE_EXPORT UOperationLogItem
{
public:
    UOperationLogItem();
    UOperationLogItem(const UOperationLogItem& other);
    UOperationLogItem& operator=(const UOperationLogItem& other);
    virtual ~UOperationLogItem();

    int32_t GetLogType() const { return m_nLogType; }
    void SetLogType(int32_t type) { m_nLogType = type; }
    int32_t GetModule() const { return m_nModule; }
    void SetModule(int32_t module) { m_nModule = module; }
    int32_t GetEventId() const { return m_nEventId; }
    void SetEventId(int32_t id) { m_nEventId = id; }

private:
    int32_t m_nLogType;
    UDate m_Date;
    UTime m_Time;
    int32_t m_nModule;
    UString m_strAccount;
    UString m_strClassify;
    int32_t m_nEventId;
    UString m_strText1;
    UString m_strText2;
};
