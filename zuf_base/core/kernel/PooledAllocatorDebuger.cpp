#include "PooledAllocatorDebuger.h"

int PooledAllocatorDebuger::mAlloced = 0;

int PooledAllocatorDebuger::GetAllocedCount()
{
    return mAlloced;
}

void PooledAllocatorDebuger::SetAllocedCount(int count)
{
    mAlloced = count;
}
