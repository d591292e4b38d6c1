#include "UDcmSCPNotify.h"

#include "CStringFunctions.h"
#include "DataElement.h"
#include "Dataset.h"
#include "DcmJobInfo.h"
#include "DcmLocalConfig.h"
#include "UDcmAppLog.h"
#include "UDicomManager.h"

UDcmSCPNotify::UDcmSCPNotify(UDcmPipeSender& sender) : m_Sender(sender) {}

UDcmSCPNotify::~UDcmSCPNotify() = default;

void UDcmSCPNotify::Notify(DcmFrmDataStruct::DcmJobInfo* pJobInfo)
{
    if (pJobInfo == nullptr || pJobInfo->GetJobKind() != DcmFrmDataStruct::DcmLocalConfig::kJobStorageSCP ||
        pJobInfo->GetNotifyInfoInterest() != DcmFrmDataStruct::DcmJobInfo::kInterestStored)
        return;
    const auto& results = pJobInfo->GetResultParam();
    if (results.empty() || results.front() == nullptr)
        return;
    DcmFrmDataStruct::DataElement* element = results.front()->FindElement(DcmFrmDataStruct::DcmJobInfo::kTagStoredFilePath);
    const char* path = element != nullptr ? element->GetText() : nullptr;
    if (path == nullptr)
        return;
    ++m_nReceived;
    UDcmAppLog::GetInstance()->Output(2, "UDcmSCPNotify, receive<order:%d> dcm img:%s", m_nReceived, path);
    UDicomManager::AnnounceFile(m_Sender, path);
}
