#include "UAsyncTask.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UMessage.h"

UAsyncTask::~UAsyncTask() = default;

void UAsyncTask::NoticeResult(int message, int64_t lParam, int16_t wParam)
{
    void* pipe = RudevUrudev::GetPipeInfoToMainTask();
    if (pipe == nullptr)
        return;
    UMessage record = MakeMessage(nullptr, 0, message, wParam, lParam);
    // A notice is worth less than a worker that never blocks: no retry.
    OS_Send_To_Pipe(pipe, &record, static_cast<int>(sizeof record), 0);
}
