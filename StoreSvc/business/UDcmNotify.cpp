#include "UDcmNotify.h"

#include "DcmJobInfo.h"
#include "DcmLocalConfig.h"
#include "UDcmPipeSender.h"
#include "UDicomManager.h"
#include "UMessage.h"

#include <mutex>

UDcmNotify::UDcmNotify(UDcmPipeSender& sender) : m_Sender(sender) {}

UDcmNotify::~UDcmNotify() = default;

void UDcmNotify::Notify(DcmFrmDataStruct::DcmJobInfo* pJobInfo)
{
    if (pJobInfo == nullptr)
        return;
    const DcmFrmDataStruct::DcmID id = pJobInfo->GetTransID();
    {
        std::lock_guard<ULock> lock(m_Lock);
        const int state = pJobInfo->GetJobState();
        if (pJobInfo->GetJobKind() == DcmFrmDataStruct::DcmLocalConfig::kJobAssociation &&
            (state == DcmFrmDataStruct::DcmJobInfo::kStateFinished ||
             state == DcmFrmDataStruct::DcmJobInfo::kStateFailed))
            m_Finished.push_back(id);
    }
    const UMessage record =
        MakeMessage(nullptr, UDicomManager::kObjectId, UDicomManager::MSG_SERVICE_NETWORK, 0, 0);
    m_Sender.Send(record, [this, id] { return IsBeingEnded(id); });
}

std::vector<DcmFrmDataStruct::DcmID> UDcmNotify::TakeFinished()
{
    std::vector<DcmFrmDataStruct::DcmID> finished;
    {
        std::lock_guard<ULock> lock(m_Lock);
        finished.swap(m_Finished);
        for (const auto& id : finished)
            m_BeingEnded.insert(id.GetValue());
    }
    m_Sender.Wake();
    return finished;
}

void UDcmNotify::EndedAll()
{
    std::lock_guard<ULock> lock(m_Lock);
    m_BeingEnded.clear();
}

bool UDcmNotify::IsBeingEnded(const DcmFrmDataStruct::DcmID& id)
{
    std::lock_guard<ULock> lock(m_Lock);
    return m_BeingEnded.count(id.GetValue()) != 0;
}
