#pragma once

#include "UThreadEndWatch.h"

#include <QThread>

#include <atomic>

// The service thread of the storage service library: the framework's main
// task inside a host that knows nothing of the framework. It binds the
// library's own envconfig.ini, takes what the start must hold (the landing
// folder and the port, UStoreSvcStartHolds; without them it ends at once,
// the start callback telling why), builds the application object with its
// architecture (the DICOM manager and the import worker), makes a Qt core
// application when the host has none, runs Qt's event loop with the
// framework's loop inside it until asked to quit, and takes it all down.
//
// One object per process, from library load to unload.
class DllMainThread : public QThread
{
    Q_OBJECT

public:
    using StartCallback = void (*)(int);

    DllMainThread();
    // Asks a running thread to quit and waits for it.
    ~DllMainThread() override;

    // After wait: returns once the thread has ended for good (see
    // UThreadEndWatch); at once when it never ran.
    void WaitForEnd() { m_EndWatch.WaitForEnd(); }

    // Replaces the callback that the next start calls with 0 once the
    // service is up, or with why it did not come up
    // (UStoreSvcStartHolds::Outcome).
    void SetStartCallback(StartCallback started) { m_pStarted.store(started); }
    // Whether the thread's start failed: it ends without serving (it may
    // still be on its way out).
    bool StartFailed() const { return m_bStartFailed.load(); }
    // Before the thread is started again.
    void ForgetStartFailure() { m_bStartFailed = false; }

protected:
    void run() override;

private:
    std::atomic<StartCallback> m_pStarted{nullptr};
    std::atomic<bool> m_bStartFailed{false};
    UThreadEndWatch m_EndWatch;
};
