/*
 * Creates and deletes the process's application and image objects, and enters measurement.
 * Creation starts the services first and builds the image's back end last, after InitInstance has
 * run. Destruction resets both globals to null, so a later create passes the guard again.
 */
#include "UVelmoraSRCApp.h"

#include "UMeasModuleInitializer.h"
#include "UVelmoraMachine.h"
#include "UVelmoraSRCApplication.h"
#include "UVelmoraSRCImage.h"

UVelmoraSRCApp* g_pVelmoraSRCApp = nullptr;
UVelmoraSRCImage* g_pVelmoraSRCImage = nullptr;

UVelmoraSRCApp::UVelmoraSRCApp(UZufMsgLoopTrigger* trigger) : UVelmoraAppBase(trigger) {}

UVelmoraSRCApp::~UVelmoraSRCApp() = default;

bool CreateVelmoraSRCApp(UZufMsgLoopTrigger* trigger)
{
    if (g_pVelmoraSRCApp != nullptr)
        return false;
    UVelmoraSRCApp::InitBasicServie();
    auto* app = new UVelmoraSRCApp(trigger);
    app->SetSysState(1);
    g_pVelmoraSRCApp = app;
    // Both globals are set before InitInstance, so code running inside it can already reach the
    // object.
    pZufApp = app;
    app->InitInstance();
    g_pVelmoraSRCImage = new UVelmoraSRCImage(nullptr, UVelmoraSRCImage::kObjectId);
    g_pVelmoraSRCImage->BuildBackEnd();
    return true;
}

void DestroyVelmoraSRCApp()
{
    delete g_pVelmoraSRCApp;
    g_pVelmoraSRCApp = nullptr;
    delete g_pVelmoraSRCImage;
    g_pVelmoraSRCImage = nullptr;
    UVelmoraSRCApp::DeInitBasicServie();
}

void EnterSRCMeasurement(UVelmoraSRCApp* app)
{
    if (app == nullptr)
        return;
    UVelmoraMachine* machine = app->GetVelmoraMachine();
    // The test on the machine's application keeps a later entry from installing the package twice.
    if (machine != nullptr && machine->GetVelmoraApplication() == nullptr)
        machine->SetVelmoraApplication(new UVelmoraSRCApplication(nullptr));
    UMeasModuleInitializer().EnterMeas();
}
