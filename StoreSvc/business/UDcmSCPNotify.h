#pragma once

#include "DcmInfoNotify.h"

class UDcmPipeSender;

// The storage notify of the DICOM manager, registered with the storage
// transaction: every object stored becomes message 30236 (to the
// subscribers), whose lParam is a copy of the file's path made with Strdup
// that the receiver frees. The storage provider announces one object at a
// time, so the counter needs no lock.
class UDcmSCPNotify : public DcmFrmDataStruct::DcmInfoNotify
{
public:
    explicit UDcmSCPNotify(UDcmPipeSender& sender);
    ~UDcmSCPNotify() override;
    void Notify(DcmFrmDataStruct::DcmJobInfo* pJobInfo) override;

    int GetReceivedCount() const { return m_nReceived; }

private:
    int m_nReceived = 0;
    UDcmPipeSender& m_Sender;
};
