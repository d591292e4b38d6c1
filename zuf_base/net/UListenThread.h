#pragma once

#include "UThread.h"

class UNetServerBase;

// Runs a server's accept loop.
class ZUF_BASE_EXPORT UListenThread : public UThread
{
public:
    explicit UListenThread(UNetServerBase* server);
    ~UListenThread() override;

protected:
    int Run() override;

private:
    UNetServerBase* m_pServer;
};
