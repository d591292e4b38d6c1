#pragma once

#include "UVelmoraAppBase.h"

class UVelmoraSRCImage;
class UZufMsgLoopTrigger;

// The super-resolution program's framework application object: the
// platform's, made once at start-up and reached through g_pVelmoraSRCApp
// (and the platform's pZufApp).
class UVelmoraSRCApp : public UVelmoraAppBase {
public:
    explicit UVelmoraSRCApp(UZufMsgLoopTrigger* trigger);
    ~UVelmoraSRCApp() override;

    using UVelmoraAppBase::DeInitBasicServie;
    using UVelmoraAppBase::InitBasicServie;
    using UMsgManager::GetSysState;
    using UMsgManager::SetSysState;
};

// The process's application and image objects; null when there are none.
extern UVelmoraSRCApp* g_pVelmoraSRCApp;
extern UVelmoraSRCImage* g_pVelmoraSRCImage;

// Starts the basic services, makes the application object over the trigger
// and the image object with its back end; false, nothing made, while an
// application object exists.
bool CreateVelmoraSRCApp(UZufMsgLoopTrigger* trigger);
// Deletes the application object, then the image object, then shuts the
// basic services down.
void DestroyVelmoraSRCApp();
// Makes the measurement application on the first call (the measurement
// package then starts on the open exam's first region) and enters
// measurement every time.
void EnterSRCMeasurement(UVelmoraSRCApp* app);
