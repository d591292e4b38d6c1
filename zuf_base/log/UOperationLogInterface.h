#pragma once

#include "UOperationLogItem.h"
#include "ZufBaseExport.h"

struct UMessage;

// A recorder outside the system that a program registers with
// UOperationLogGetInfoMng; it receives the inputs of function ids 100000 to
// 199999 instead of the operation log.
class ZUF_BASE_EXPORT UOperationLogInterface
{
public:
    virtual ~UOperationLogInterface();
    virtual void RecordLogInfo(LogType type, int eventId, int& funcId, UMessage* msg) = 0;
};
