/*
 * Keeps one file-local ring of raw input records behind static calls that copy records in and out,
 * so callers keep ownership of what they pass.
 */
#include "UStdKiQueue.h"

#include "UException.h"
#include "UQueue.h"

namespace
{
// Built at load time, before any input can arrive.
UQueue<UStandardKio> s_StdKiQueue(512);
} // namespace

void UStdKiQueue::PutKiNoMsg(const UStandardKio* ki_p)
{
    if (ki_p == nullptr)
    {
        ZUF_ASSERT(ki_p);
        return;
    }
    s_StdKiQueue.Put(*ki_p);
}

bool UStdKiQueue::GetKi(UStandardKio* ki_p)
{
    if (ki_p == nullptr)
    {
        ZUF_ASSERT(ki_p);
        return false;
    }
    return s_StdKiQueue.Get(*ki_p);
}

void UStdKiQueue::Clear()
{
    s_StdKiQueue.Clear();
}
