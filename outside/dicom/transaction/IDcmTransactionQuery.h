#pragma once

#include "DicomExport.h"

namespace DcmFrmDataStruct
{
class DcmID;
class DcmInfoNotify;
} // namespace DcmFrmDataStruct

// Who hears what of a transaction.
class DICOM_EXPORT IDcmTransactionQuery
{
public:
    virtual ~IDcmTransactionQuery();

    // The notify hears the transaction's notifications of `interest`
    // (DcmJobInfo::kInterest..., -1 all). The notify must outlive the
    // transaction; registering it again changes its interest. False for an
    // unknown id or a null notify.
    virtual bool RegisterNotify(const DcmFrmDataStruct::DcmID& id, DcmFrmDataStruct::DcmInfoNotify* notify,
                                int interest) = 0;

protected:
    IDcmTransactionQuery() = default;
};
