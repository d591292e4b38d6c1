#pragma once

#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

class UClientSocket;
class UListenThread;
class UServerSocket;

// A TCP server: owns the listening socket and the listen thread, and knows
// how to start and stop. A subclass supplies the accept loop (StartListen)
// and what is done with a connection (Response).
class ZUF_BASE_EXPORT UNetServerBase
{
public:
    UNetServerBase();
    virtual ~UNetServerBase();
    UNetServerBase(const UNetServerBase&) = delete;
    UNetServerBase& operator=(const UNetServerBase&) = delete;

    // Listens on port at address (network order; 0 for any) and starts the
    // listen thread. True at once when already running. A failed start keeps
    // its socket for the next attempt.
    virtual bool Start(int port, uint32_t address);
    // Closes the listening socket, which ends the accept loop, then waits
    // for the listen thread.
    virtual void Stop();

    int GetState() const { return m_nState.load(); }
    UServerSocket* GetServerSocket() const { return m_pServerSocket; }

protected:
    friend class UListenThread;
    friend class UResPonseThread;

    // The accept loop, run on the listen thread.
    virtual void StartListen() = 0;
    // Serves one accepted connection, on a response thread.
    virtual void Response(UClientSocket* connection) = 0;
    // Answers a connection for which no response thread is free; the
    // connection is closed afterwards.
    virtual void ResponseBusy(UClientSocket* connection);

    // Read by the accept loop between accepts while Stop writes it.
    std::atomic<int32_t> m_nState{0};
    UServerSocket* m_pServerSocket = nullptr;

private:
    UListenThread* m_pListenThread = nullptr;
};
