/*
 * Runs no thread of its own: its news goes out on the thread that calls TellAccepted.
 */
#include "DcmGeneralJob.h"

#include "DcmJobInfo.h"

bool DcmGeneralJob::Start()
{
    return true;
}

void DcmGeneralJob::End() {}

void DcmGeneralJob::TellAccepted()
{
    Tell(DcmFrmDataStruct::DcmJobInfo::kStateEvent, DcmFrmDataStruct::DcmJobInfo::kInterestState);
}
