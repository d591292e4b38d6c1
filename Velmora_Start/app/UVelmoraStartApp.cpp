/*
 * Creates and destroys the process's one application object, with the basic services started
 * before it and shut down after it.
 */
#include "UVelmoraStartApp.h"

#include "UVelmoraStartArchitecture.h"

UVelmoraStartApp* g_pVelmoraStartApp = nullptr;

UVelmoraStartApp::UVelmoraStartApp(UZufMsgLoopTrigger* trigger) : UVelmoraAppBase(trigger) {}

UVelmoraStartApp::~UVelmoraStartApp() = default;

UBaseZuvavirArchitecture* UVelmoraStartApp::CreateVelmoraArchitecture()
{
    m_pArchitecture = new UVelmoraStartArchitecture(nullptr);
    return m_pArchitecture;
}

bool CreateVelmoraStartApp(UZufMsgLoopTrigger* trigger)
{
    if (g_pVelmoraStartApp != nullptr)
        return false;
    UVelmoraStartApp::InitBasicServie();
    auto* app = new UVelmoraStartApp(trigger);
    app->SetSysState(1);
    // Both globals are set before InitInstance, so code that runs inside it can already reach the
    // object through them.
    g_pVelmoraStartApp = app;
    pZufApp = app;
    app->InitInstance();
    return true;
}

void DestroyVelmoraStartApp()
{
    if (g_pVelmoraStartApp != nullptr)
    {
        delete g_pVelmoraStartApp;
        g_pVelmoraStartApp = nullptr;
    }
    // Runs last, once the object's destructor is done.
    UVelmoraStartApp::DeInitBasicServie();
}
