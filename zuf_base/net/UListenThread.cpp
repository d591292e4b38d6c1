#include "UListenThread.h"

#include "UNetServerBase.h"

UListenThread::UListenThread(UNetServerBase* server) : m_pServer(server) {}

UListenThread::~UListenThread()
{
    JoinBeforeDestruction();
}

int UListenThread::Run()
{
    m_pServer->StartListen();
    return 0;
}
