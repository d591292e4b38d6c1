#pragma once

#include "UOperationLogItem.h"
#include "ZufBaseExport.h"

class UOperationLogInterface;
struct UMessage;

// The process-wide holder of the one recorder a program may register for
// the function ids the operation log hands on. Main task only, no lock.
class ZUF_BASE_EXPORT UOperationLogGetInfoMng
{
public:
    static UOperationLogGetInfoMng* GetInstance();

    // Takes ownership; a recorder registered before is destroyed.
    void Register(UOperationLogInterface* recorder);
    // Passes the input to the registered recorder, if any.
    void RecordLogInfo(LogType type, int eventId, int& funcId, UMessage* msg);

    // For test programs, which run many cases in one process: destroys the
    // registered recorder, as in a new process.
    void ResetForTesting();

    UOperationLogGetInfoMng(const UOperationLogGetInfoMng&) = delete;
    UOperationLogGetInfoMng& operator=(const UOperationLogGetInfoMng&) = delete;

private:
    UOperationLogGetInfoMng();
    ~UOperationLogGetInfoMng();

    UOperationLogInterface* m_pRecorder;
};
