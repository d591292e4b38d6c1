#pragma once

#include "UVelmoraAppBase.h"

class DllMainThread;
class UStoreSvcStartHolds;

// The framework application object of the storage service library; its
// architecture owns the DICOM manager and the import worker, and takes over
// what the start holds (`holds`, taken before this is made).
class UVelmoraDicomServerApp : public UVelmoraAppBase
{
public:
    UVelmoraDicomServerApp(UZufMsgLoopTrigger* trigger, UStoreSvcStartHolds& holds);
    ~UVelmoraDicomServerApp() override;

    // One pass of the loop, as the base makes it, that nothing thrown
    // leaves.
    void Run() override;

protected:
    UBaseZuvavirArchitecture* CreateVelmoraArchitecture() override;

private:
    // The service thread starts and stops the process-wide services.
    friend class DllMainThread;

    UStoreSvcStartHolds& m_Holds;
};
