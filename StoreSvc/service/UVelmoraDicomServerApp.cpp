#include "UVelmoraDicomServerApp.h"

#include "UStoreSvcLibrary.h"
#include "UVelmoraDicomServerArchitecture.h"

UVelmoraDicomServerApp::UVelmoraDicomServerApp(UZufMsgLoopTrigger* trigger, UStoreSvcStartHolds& holds)
    : UVelmoraAppBase(trigger), m_Holds(holds)
{
}

UVelmoraDicomServerApp::~UVelmoraDicomServerApp() = default;

UBaseZuvavirArchitecture* UVelmoraDicomServerApp::CreateVelmoraArchitecture()
{
    return new UVelmoraDicomServerArchitecture(nullptr, UStoreSvcLibrary::Instance().Queue(), m_Holds);
}
