#pragma once

#include "UThread.h"

class UClientSocket;
class UMutexLock;
class UNetServerBase;

// Serves one accepted connection and then deletes it. The lock guards the
// connection pointer: the listen thread takes it to close the connection at
// shut-down, which makes a handler blocked in a receive return.
class ZUF_BASE_EXPORT UResPonseThread : public UThread
{
public:
    // Takes ownership of the connection and the lock.
    UResPonseThread(UNetServerBase* server, UClientSocket* connection, UMutexLock* lock);
    ~UResPonseThread() override;

    // Closes the connection when it is still held.
    void CloseConnection();

protected:
    int Run() override;

private:
    void DeleteConnection();

    UNetServerBase* m_pServer;
    UClientSocket* m_pClientSocket;
    UMutexLock* m_pLock;
};
