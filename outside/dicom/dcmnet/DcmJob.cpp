/*
 * Wraps a job's news in a DcmJobInfo with the job's ID and kind and passes it to the transaction's
 * notify list on the calling thread, so Tell returns only after the notifies have run.
 */
#include "DcmJob.h"

#include "DcmJobInfo.h"
#include "DcmNotifyList.h"

DcmJob::DcmJob(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config,
               std::shared_ptr<DcmNotifyList> notifies)
    : m_ID(id), m_Config(config), m_pNotifies(std::move(notifies))
{
}

DcmJob::~DcmJob() = default;

void DcmJob::Tell(int state, int interest, DcmFrmDataStruct::Dataset* result)
{
    DcmFrmDataStruct::DcmJobInfo info(m_ID, m_Config.nJobKind, state, interest);
    if (result != nullptr)
        info.AddResult(result);
    m_pNotifies->Tell(info);
}
