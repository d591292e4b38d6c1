#include "UFileUtilProgressNotify.h"

UFileUtilProgressNotify::UFileUtilProgressNotify() = default;

UFileUtilProgressNotify::~UFileUtilProgressNotify() = default;

int UFileUtilProgressNotify::NoticeProgess(int64_t, int64_t)
{
    return 0;
}

void UFileUtilProgressNotify::AddProgess()
{
}
