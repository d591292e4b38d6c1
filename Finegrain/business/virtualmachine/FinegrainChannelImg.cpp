/*
 * Takes and returns the four planes as one set, so an allocation that fails part-way gives back
 * those already taken.
 */
#include "FinegrainChannelImg.h"

#include "ILargeBuffer.h"


FinegrainChannelImg::~FinegrainChannelImg()
{
    FreeBuffer();
}

bool FinegrainChannelImg::UpdateBuffer(std::size_t values)
{
    // The old planes go back first, so their values are lost even when the size stays the same.
    FreeBuffer();
    for (void*& plane : mpPlanes) {
        plane = ILargeBuffer::AllocFromPoolGlobal(values * 4u, __FILE__, __LINE__, "FinegrainChannelImg::UpdateBuffer");
        if (plane == nullptr) {
            FreeBuffer();
            return false;
        }
    }
    return true;
}

void FinegrainChannelImg::FreeBuffer()
{
    for (void*& plane : mpPlanes)
        ILargeBuffer::FreeToPoolGlobal(&plane, __FILE__, __LINE__, "FinegrainChannelImg::FreeBuffer");
}
