#include "UBufferHandler.h"

#include "LargeBufPool.h"
#include "UException.h"
#include "ULargeBufPoolMng.h"

UBufferHandler::UBufferHandler() : mBuffer(nullptr), mLocked(false), mSize(0), mHeapAllocated(false), mAlign(1) {}

UBufferHandler::~UBufferHandler()
{
    if (Allocated())
        lfree(this);
}

void UBufferHandler::Free()
{
    if (!Allocated())
        return;
    ReleasePtr();
    lfree(this);
}

void* UBufferHandler::GetPtr()
{
    ULargeBufPoolMng::Pin(this);
    void* address = GetBufferAddress();
    ZUF_ASSERT(1<=mAlign);
    if (!address || mAlign <= 1)
        return address;
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    const uintptr_t aligned = (a + mAlign - 1) / mAlign * mAlign;
    return reinterpret_cast<void*>(aligned);
}

void UBufferHandler::Align(size_t& size, size_t align)
{
    if (align == 0)
    {
        ZUF_ASSERT(1<=align);
        align = 1;
    }
    size += align - 1;
    mAlign = align;
}
