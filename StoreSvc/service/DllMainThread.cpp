#include "DllMainThread.h"

#include "RudevUrudev.h"
#include "UStoreSvcLibrary.h"
#include "UStoreSvcStartHolds.h"
#include "UVelmoraDicomServerApp.h"
#include "UZufMsgLoopTrigger.h"

#include <QCoreApplication>

#include <openssl/crypto.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

DllMainThread::DllMainThread() : QThread(nullptr) {}

DllMainThread::~DllMainThread()
{
    if (!isFinished())
    {
        quit();
        wait();
    }
    WaitForEnd();
}

void DllMainThread::run()
{
    m_EndWatch.Arm();
    UStoreSvcLibrary& library = UStoreSvcLibrary::Instance();
    // The library reads its settings from its own folder, not the host's.
    library.BindConfiguration(true);

    auto trigger = std::make_unique<UZufMsgLoopTrigger>(nullptr);
    // A framework application of an earlier life that still exists (only
    // possible while that life is being taken down) ends this one at once.
    if (pZufApp != nullptr)
        return;

    UVelmoraDicomServerApp::InitBasicServie();
    // The pipe exists from here on: a restart asked for before may go in.
    library.PostPendingRestart();
    // A landing folder another service holds, or a port that cannot be had,
    // ends the start before anything is touched (UStoreSvcStartHolds); the
    // host hears why instead of "started".
    UStoreSvcStartHolds holds;
    if (const UStoreSvcStartHolds::Outcome outcome = holds.Take(); outcome != UStoreSvcStartHolds::kStarted)
    {
        m_bStartFailed = true;
        UVelmoraDicomServerApp::DeInitBasicServie();
        if (StartCallback started = m_pStarted.load(); started != nullptr)
            started(outcome);
        OPENSSL_thread_stop();
        return;
    }
    auto* app = new UVelmoraDicomServerApp(trigger.get(), holds);
    pZufApp = app;
    app->InitInstance();

    // Qt keeps the arguments for the application's life; nothing here has
    // a destructor that could run under a thread still using it.
    static int s_nArgc = 1;
    static char s_szArg0[PATH_MAX + 1];
    static char* s_Argv[2] = {s_szArg0, nullptr};
    std::unique_ptr<QCoreApplication> ownApplication;
    if (QCoreApplication::instance() == nullptr)
    {
        const std::string path = UStoreSvcLibrary::LibraryPath();
        std::snprintf(s_szArg0, sizeof s_szArg0, "%s", path.c_str());
        s_nArgc = 1;
        ownApplication = std::make_unique<QCoreApplication>(s_nArgc, s_Argv);
    }

    trigger->SetZufMsgManager(app);
    trigger->Run();

    library.ServiceUp();
    if (StartCallback started = m_pStarted.load(); started != nullptr)
        started(UStoreSvcStartHolds::kStarted);

    exec();

    // Archive calls of the host finish first; later ones find no service.
    library.ServiceDown();
    trigger->Stop();
    delete app;
    UVelmoraDicomServerApp::DeInitBasicServie();
    ownApplication.reset();
    // The start-up's libraries keep per-thread state of OpenSSL for this
    // thread; it goes now, before the thread is seen finished, rather than in
    // the thread's own exit, which may outlast the wait for it.
    OPENSSL_thread_stop();
}
