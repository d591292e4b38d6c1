#include "UFinegrainQAPostProcHolder.h"

UFinegrainQAPostProcHolder* UFinegrainQAPostProcHolder::GetInstance()
{
    static UFinegrainQAPostProcHolder holder;
    return &holder;
}

bool UFinegrainQAPostProcHolder::UpdateAlgmParams()
{
    return HasPostProc();
}
