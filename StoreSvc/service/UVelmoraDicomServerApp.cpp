#include "UVelmoraDicomServerApp.h"

#include "UStoreSvcLibrary.h"
#include "UVelmoraDicomServerArchitecture.h"

UVelmoraDicomServerApp::UVelmoraDicomServerApp(UZufMsgLoopTrigger* trigger) : UVelmoraAppBase(trigger) {}

UVelmoraDicomServerApp::~UVelmoraDicomServerApp() = default;

UBaseZuvavirArchitecture* UVelmoraDicomServerApp::CreateVelmoraArchitecture()
{
    return new UVelmoraDicomServerArchitecture(nullptr, UStoreSvcLibrary::Instance().Queue());
}
