#include "USynMainScreenUnitForMove.h"

#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UDisplaySurface.h"
#include "UException.h"
#include "UGlobalSurface.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
size_t PixelCount(int width, int height)
{
    return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
}
} // namespace

USynMainScreenUnitForMove::USynMainScreenUnitForMove(int width, int height, int underSurface, int deviceIndex,
                                                     bool flag)
    : UAbstractSynUnitForMove(width, height, underSurface, deviceIndex, flag),
      m_FrameBuffer(PixelCount(width, height), 0xFF000000u),
      m_nSynMemSize(static_cast<int>(PixelCount(width, height)))
{
}

USynMainScreenUnitForMove::~USynMainScreenUnitForMove()
{
    StopSynThread();
}

void USynMainScreenUnitForMove::SetSynRect(const URect& rect)
{
    std::lock_guard<ULock> guard(m_Lock);
    m_SynRect = rect;
    const size_t count = PixelCount(rect.Width(), rect.Height());
    m_SynBuffer.assign(count, 0u);
    m_nUltrasoundImageSize = static_cast<int>(count);
    m_bRefusalReported = false;
}

bool USynMainScreenUnitForMove::SynRectFits(bool equalOnlyOrInside)
{
    const int synW = m_SynRect.Width();
    const int synH = m_SynRect.Height();
    if (m_nUltrasoundImageSize <= 0 || m_nSynMemSize <= 0)
        return false;
    // Loading w x h pixels from rows synW apart must stay inside a buffer
    // of count pixels.
    const auto rowsStayInside = [&](int64_t count) {
        return int64_t{m_nHeight - 1} * synW + m_nWidth <= count;
    };
    bool fits;
    if (m_nUltrasoundImageSize == m_nSynMemSize)
        fits = rowsStayInside(m_nSynMemSize);
    else if (m_nUltrasoundImageSize < m_nSynMemSize)
        fits = m_SynRect.Left() >= 0 && m_SynRect.Top() >= 0 && m_SynRect.Right() <= m_nWidth &&
               m_SynRect.Bottom() <= m_nHeight;
    else
        fits = !equalOnlyOrInside && synH > 0 && rowsStayInside(m_nUltrasoundImageSize);
    if (!fits && !m_bRefusalReported)
    {
        m_bRefusalReported = true;
        ZUF_ASSERT_MSG(false, "the syn rectangle does not fit the unit's buffer: the copy is skipped");
    }
    return fits;
}

void USynMainScreenUnitForMove::Compose(uint32_t* target)
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(0);
    if (device == nullptr)
        return;
    const int count = device->GetActiveSurfaceCount();
    if (count <= 0)
        return;
    std::vector<int> handles(static_cast<size_t>(count), -1);
    device->GetActiveSurfaceList(handles.data(), count);
    const RECT rect{m_SynRect.Left(), m_SynRect.Top(), m_SynRect.Right(), m_SynRect.Bottom()};
    // The last surface is the top layer (the cursor), which the copy leaves
    // out; the ultrasound image is read as it is, the others put over it.
    for (int i = 0; i + 1 < count; ++i)
    {
        UDisplaySurface* surface = device->GetSurfacePtr(handles[static_cast<size_t>(i)]);
        if (surface != nullptr)
            surface->GetSurfaceData(reinterpret_cast<int*>(target), m_SynRect.Width(), &rect,
                                    i != UGlobalSurface::IMG);
    }
}

void USynMainScreenUnitForMove::CopySynIntoFrame()
{
    const int synW = m_SynRect.Width();
    for (int row = 0; row < m_SynRect.Height(); ++row)
        std::memcpy(&m_FrameBuffer[static_cast<size_t>(m_SynRect.Top() + row) * m_nWidth + m_SynRect.Left()],
                    &m_SynBuffer[static_cast<size_t>(row) * synW], static_cast<size_t>(synW) * sizeof(uint32_t));
}

void USynMainScreenUnitForMove::Synchronize()
{
    std::lock_guard<ULock> guard(m_Lock);
    ZUF_ASSERT(0 < m_SynTime);
    ZUF_ASSERT(m_nUltrasoundImageSize <= m_nSynMemSize);
    if (!SynRectFits(false))
        return;
    const int synW = m_SynRect.Width();
    if (m_nUltrasoundImageSize == m_nSynMemSize)
    {
        std::fill(m_FrameBuffer.begin(), m_FrameBuffer.end(), 0u);
        Compose(m_FrameBuffer.data());
        LoadPixels(m_FrameBuffer.data(), synW);
        return;
    }
    std::fill(m_SynBuffer.begin(), m_SynBuffer.end(), 0u);
    Compose(m_SynBuffer.data());
    if (m_nUltrasoundImageSize < m_nSynMemSize)
    {
        CopySynIntoFrame();
        LoadPixels(m_FrameBuffer.data(), m_nWidth);
    }
    else
    {
        LoadPixels(m_SynBuffer.data(), synW);
    }
}
