#pragma once

#include "UThreadEndWatch.h"

#include <QThread>

#include <atomic>

// The service thread of the storage service library: the framework's main
// task inside a host that knows nothing of the framework. It binds the
// library's own envconfig.ini, builds the application object with its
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
    // service is up.
    void SetStartCallback(StartCallback started) { m_pStarted.store(started); }

protected:
    void run() override;

private:
    std::atomic<StartCallback> m_pStarted{nullptr};
    UThreadEndWatch m_EndWatch;
};
