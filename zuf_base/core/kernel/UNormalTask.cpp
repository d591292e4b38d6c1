#include "UNormalTask.h"

#include "UAsyncTaskCtrl.h"

UNormalTask::~UNormalTask()
{
    UAsyncTaskCtrl::Instance()->ExitTask(this);
}

void UNormalTask::Excute()
{
    UAsyncTaskCtrl::Instance()->ExcuteTask(this, 0);
}

void UNormalTask::Exit()
{
    UAsyncTaskCtrl::Instance()->ExitTask(this);
}

void UNormalTask::Schedule()
{
    TaskProc();
}
