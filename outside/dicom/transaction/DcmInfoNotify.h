#pragma once

#include "DicomExport.h"

namespace DcmFrmDataStruct
{
class DcmJobInfo;

// Hears the news of the transactions it is registered with
// (IDcmTransactionQuery::RegisterNotify). Called on the library's own threads
// (the network monitor, the association threads), never on the thread that
// creates, starts or ends transactions; one notification of a transaction at
// a time. Ending a transaction waits for its notification in progress, so a
// notify may be deleted once every transaction it is registered with ended.
class DICOM_EXPORT DcmInfoNotify
{
public:
    virtual ~DcmInfoNotify();
    virtual void Notify(DcmJobInfo* pJobInfo) = 0;
};
} // namespace DcmFrmDataStruct
