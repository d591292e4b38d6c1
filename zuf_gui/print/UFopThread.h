#pragma once

#include "UThread.h"
#include "ZufGuiExport.h"

#include <condition_variable>
#include <mutex>

class UFopClient;

// The start-up thread of one conversion client ("FopThread"): stops a
// server still greeting on the client's port, then starts and warms up a
// new one (UFopClient::StartFopProcess). It runs once; its client owns it.
class ZUF_GUI_EXPORT UFopThread : public UThread
{
public:
    UFopThread() = default;
    ~UFopThread() override;

    // Ends a pause of the body at once, and every later one; the body then
    // gives up waiting for its server.
    void Stop();
    // Sleeps up to the milliseconds: false once Stop was called.
    bool Pause(unsigned milliseconds);

    // The client served (not owned).
    UFopClient* m_fopClient = nullptr;

protected:
    int Run() override;

private:
    std::mutex m_StopLock;
    std::condition_variable m_StopWake;
    bool m_bStopped = false;
};
