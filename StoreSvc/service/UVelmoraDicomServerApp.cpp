#include "UVelmoraDicomServerApp.h"

#include "UStoreSvcLibrary.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UThreadStarts.h"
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

void UVelmoraDicomServerApp::Run()
{
    // A pass that throws (memory not had in a message's handler) is that
    // pass's loss alone: the service thread, and the host with it, lives on,
    // and the next tick makes the next pass.
    UThreadStarts::RunCatching([this] { UVelmoraAppBase::Run(); }, [](const char* what) {
        USysLog::Instance()->Error("velmora.StoreSvc",
                                   UStrLogItem("StoreSvc-a pass of the service's loop failed: %s", what));
    });
}
