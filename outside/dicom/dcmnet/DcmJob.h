#pragma once

#include "DcmID.h"
#include "DcmLocalConfig.h"

#include <memory>

class DcmNotifyList;

namespace DcmFrmDataStruct
{
class Dataset;
}

// The job of a started transaction. Start and End are called by the
// transaction control on the caller's thread; a job tells its news through
// its transaction's notifies from its own threads only.
class DcmJob
{
public:
    DcmJob(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config,
           std::shared_ptr<DcmNotifyList> notifies);
    virtual ~DcmJob();

    virtual bool Start() = 0;
    // Stops the job and waits for its threads; it tells nothing afterwards.
    virtual void End() = 0;

    const DcmFrmDataStruct::DcmID& GetID() const { return m_ID; }
    int GetKind() const { return m_Config.nJobKind; }

    DcmJob(const DcmJob&) = delete;
    DcmJob& operator=(const DcmJob&) = delete;

protected:
    void Tell(int state, int interest, DcmFrmDataStruct::Dataset* result = nullptr);

    const DcmFrmDataStruct::DcmID m_ID;
    const DcmFrmDataStruct::DcmLocalConfig m_Config;
    const std::shared_ptr<DcmNotifyList> m_pNotifies;
};
