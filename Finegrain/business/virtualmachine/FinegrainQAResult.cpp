/*
 * Keeps one frame's values in pool planes that are reused from load to load while the number of
 * values stays the same. FreeBuffer resets planes and size together, so a failed allocation ends
 * in the empty state.
 */
#include "FinegrainQAResult.h"

#include "ILargeBuffer.h"

#include <cstring>

FinegrainQAResult::~FinegrainQAResult()
{
    FreeBuffer();
}

bool FinegrainQAResult::LoadFrame(std::int32_t w, std::int32_t h, const float* values)
{
    const std::size_t count = std::size_t(w) * std::size_t(h);
    // The products are compared, not the sides: a 200 x 100 frame after a 100 x 200 one also has
    // 20000 values and reuses the planes.
    if (m_pOwnPlane == nullptr || count != std::size_t(m_nWidth) * std::size_t(m_nHeight)) {
        FreeBuffer();
        m_pOwnPlane =
            ILargeBuffer::AllocFromPoolGlobal(count * 4u, __FILE__, __LINE__, "FinegrainQAResult::UpdateBuffer");
        if (m_pOwnPlane == nullptr || !m_Channels.UpdateBuffer(count)) {
            FreeBuffer();
            return false;
        }
    }
    m_nWidth = w;
    m_nHeight = h;
    // Plane 0 is overwritten whole; the planes nothing writes are still the
    // pool's zeros, so no load fills them again.
    std::memcpy(m_Channels.Plane0(), values, count * 4u);
    return true;
}

void FinegrainQAResult::FreeBuffer()
{
    ILargeBuffer::FreeToPoolGlobal(&m_pOwnPlane, __FILE__, __LINE__, "FinegrainQAResult::FreeBuffer");
    m_Channels.FreeBuffer();
    m_nWidth = 0;
    m_nHeight = 0;
}
