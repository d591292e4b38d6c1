#pragma once

#include "DcmID.h"
#include "DcmInfoNotify.h"
#include "ULock.h"

#include <set>
#include <vector>

class UDcmPipeSender;

// The transaction notify of the DICOM manager, registered with the general
// transaction and every connection transaction. It notes the connection
// jobs that finished and asks the manager, by message 30235 through the pipe
// to the main task, to serve the network.
class UDcmNotify : public DcmFrmDataStruct::DcmInfoNotify
{
public:
    explicit UDcmNotify(UDcmPipeSender& sender);
    ~UDcmNotify() override;
    void Notify(DcmFrmDataStruct::DcmJobInfo* pJobInfo) override;

    // The finished connection transactions noted since the last call; they
    // count as being ended until EndedAll, and a notification about one of
    // them no longer waits for the pipe (the manager already does what its
    // message would ask for).
    std::vector<DcmFrmDataStruct::DcmID> TakeFinished();
    void EndedAll();

private:
    bool IsBeingEnded(const DcmFrmDataStruct::DcmID& id);

    ULock m_Lock;
    std::vector<DcmFrmDataStruct::DcmID> m_Finished;
    std::set<uint64_t> m_BeingEnded;
    UDcmPipeSender& m_Sender;
};
