#pragma once

#include "UVelmoraAppBase.h"

class UVelmoraStartArchitecture;
class UZufMsgLoopTrigger;

// The launcher's framework application object: the platform's, with the
// launcher's architecture (the DICOM manager, nothing of the default
// architecture's). Made once at start-up and reached through
// g_pVelmoraStartApp (and the platform's pZufApp).
class UVelmoraStartApp : public UVelmoraAppBase
{
public:
    explicit UVelmoraStartApp(UZufMsgLoopTrigger* trigger);
    ~UVelmoraStartApp() override;

    using UVelmoraAppBase::DeInitBasicServie;
    using UVelmoraAppBase::InitBasicServie;
    using UMsgManager::SetSysState;

    // The architecture it made (the machine owns it); null before.
    UVelmoraStartArchitecture* Architecture() const { return m_pArchitecture; }

protected:
    UBaseZuvavirArchitecture* CreateVelmoraArchitecture() override;

private:
    UVelmoraStartArchitecture* m_pArchitecture = nullptr;
};

// The process's application object; null when there is none.
extern UVelmoraStartApp* g_pVelmoraStartApp;
// Starts the basic services and makes the application object over the
// trigger; false, nothing changed, when one exists.
bool CreateVelmoraStartApp(UZufMsgLoopTrigger* trigger);
// Deletes the application object, if any, and shuts the basic services
// down in every case.
void DestroyVelmoraStartApp();
