#pragma once

#include "UVelmoraAppBase.h"

class DllMainThread;

// The framework application object of the storage service library; its
// architecture owns the DICOM manager and the import worker.
class UVelmoraDicomServerApp : public UVelmoraAppBase
{
public:
    explicit UVelmoraDicomServerApp(UZufMsgLoopTrigger* trigger);
    ~UVelmoraDicomServerApp() override;

protected:
    UBaseZuvavirArchitecture* CreateVelmoraArchitecture() override;

private:
    // The service thread starts and stops the process-wide services.
    friend class DllMainThread;
};
