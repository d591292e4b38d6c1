#include "UNetWorkThread.h"

#include "UNetController.h"

UNetWorkThread::~UNetWorkThread()
{
    JoinBeforeDestruction();
}

int UNetWorkThread::Run()
{
    uint8_t mac[6];
    UNetController::GetLocalMac(mac);
    return 0;
}
