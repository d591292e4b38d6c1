#include "FinegrainQAResult.h"

#include "ILargeBuffer.h"

#include <cstring>

FinegrainQAResult::~FinegrainQAResult()
{
    FreeBuffer();
}

bool FinegrainQAResult::UpdateBuffer(std::int32_t w, std::int32_t h)
{
    const std::size_t values = std::size_t(w) * std::size_t(h);
    if (pOwnPlane == nullptr || values != std::size_t(width) * std::size_t(height)) {
        FreeBuffer();
        pOwnPlane = ILargeBuffer::AllocFromPoolGlobal(values * 4u, __FILE__, __LINE__, "FinegrainQAResult::UpdateBuffer");
        if (pOwnPlane == nullptr || !channels.UpdateBuffer(values)) {
            FreeBuffer();
            return false;
        }
    }
    width = w;
    height = h;
    std::memset(pOwnPlane, 0, values * 4u);
    channels.Zero(values);
    return true;
}

void FinegrainQAResult::FreeBuffer()
{
    ILargeBuffer::FreeToPoolGlobal(&pOwnPlane, __FILE__, __LINE__, "FinegrainQAResult::FreeBuffer");
    channels.FreeBuffer();
    width = 0;
    height = 0;
}
