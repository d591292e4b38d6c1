/*
 * Keeps the single application object behind g_pVelmoraVaveApp, which also serves as the flag that
 * one exists: creation refuses while it is set, and destruction clears it so that creation can
 * succeed again.
 */
#include "UVelmoraVaveApp.h"

#include "UMeasModuleInitializer.h"
#include "UVelmoraMachine.h"
#include "UVelmoraVaveApplication.h"

UVelmoraVaveApp* g_pVelmoraVaveApp = nullptr;

UVelmoraVaveApp::UVelmoraVaveApp(UZufMsgLoopTrigger* trigger) : UVelmoraAppBase(trigger) {}

UVelmoraVaveApp::~UVelmoraVaveApp() = default;

bool CreateVelmoraVaveApp(UZufMsgLoopTrigger* trigger)
{
    if (g_pVelmoraVaveApp != nullptr)
        return false;
    UVelmoraVaveApp::InitBasicServie();
    auto* app = new UVelmoraVaveApp(trigger);
    app->SetSysState(1);
    // Both global pointers are set before InitInstance, so code that runs inside it already finds
    // the object through either.
    g_pVelmoraVaveApp = app;
    pZufApp = app;
    app->InitInstance();
    return true;
}

void DestroyVelmoraVaveApp()
{
    if (g_pVelmoraVaveApp != nullptr)
    {
        delete g_pVelmoraVaveApp;
        g_pVelmoraVaveApp = nullptr;
    }
    UVelmoraVaveApp::DeInitBasicServie();
}

void EnterVaveMeasurement(UVelmoraVaveApp* app)
{
    if (app == nullptr)
        return;
    UVelmoraMachine* machine = app->GetVelmoraMachine();
    // A later call finds the application already set and only enters measurement, so the package
    // is not initialised twice.
    if (machine != nullptr && machine->GetVelmoraApplication() == nullptr)
        machine->SetVelmoraApplication(new UVelmoraVaveApplication(nullptr));
    UMeasModuleInitializer().EnterMeas();
}
