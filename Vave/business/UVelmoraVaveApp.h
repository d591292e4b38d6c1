#pragma once

#include "UVelmoraAppBase.h"

class UZufMsgLoopTrigger;

// The contrast program's framework application object: the platform's,
// made once at start-up and reached through g_pVelmoraVaveApp (and the
// platform's pZufApp).
class UVelmoraVaveApp : public UVelmoraAppBase
{
public:
    explicit UVelmoraVaveApp(UZufMsgLoopTrigger* trigger);
    ~UVelmoraVaveApp() override;

    using UVelmoraAppBase::DeInitBasicServie;
    using UVelmoraAppBase::InitBasicServie;
    // The framework's system state; 1 once the program is created.
    using UMsgManager::GetSysState;
    using UMsgManager::SetSysState;
};

// The process's application object; null when there is none.
extern UVelmoraVaveApp* g_pVelmoraVaveApp;

// Starts the basic services and makes the application object over the
// trigger; false, nothing changed, when one exists.
bool CreateVelmoraVaveApp(UZufMsgLoopTrigger* trigger);
// Deletes the application object, if any, and shuts the basic services
// down in every case.
void DestroyVelmoraVaveApp();
// Makes the measurement application on the first call (the measurement
// package then starts on the open exam's regions) and enters measurement.
void EnterVaveMeasurement(UVelmoraVaveApp* app);
