#pragma once

#include "DcmJob.h"


// Job kind 1: the general job, told of every connection the network monitor
// accepts (state 0, interest 1), so that its notifies can have the accepted
// sockets served.
class DcmGeneralJob : public DcmJob
{
public:
    using DcmJob::DcmJob;

    bool Start() override;
    void End() override;

    // Called on the monitor's thread.
    void TellAccepted();
};
