#pragma once

// A conversion client on any port, for tests: the process-wide clients are
// made once per process, while a test needs a fresh one (a first
// InitFopServer, its own start-up thread) or one on a scripted server's
// port. Its destruction ends a warm-up wait and joins the start-up thread.

#include "UFopClient.h"
#include "UFopThread.h"

class FopTestClient : public UFopClient
{
public:
    explicit FopTestClient(int port) : UFopClient(port) {}

    using UFopClient::IsRunning;
    int Port() const { return m_serverPort; }
    // True once InitFopServer's thread has ended.
    bool StartUpFinished() const { return m_pFopThread != nullptr && m_pFopThread->IsFinish(); }
};
