/*
 * Composes the main-screen copy in memory, draws a border over it and loads the result, all in one
 * locked pass on the worker thread. The destructor shuts this down in two steps, first the flag
 * and then the worker.
 */
#include "UPictureInPictureSurfaceUnit.h"

#include "UException.h"

#include <algorithm>
#include <mutex>

UPictureInPictureSurfaceUnit::~UPictureInPictureSurfaceUnit()
{
    {
        // Taking the lock lets a pass under way finish, and later ones see the flag and return.
        // The lock is released again before StopSynThread, which needs it.
        std::lock_guard<ULock> guard(m_Lock);
        m_bStopped = true;
    }
    StopSynThread();
}

void UPictureInPictureSurfaceUnit::DrawBorders(int* buffer)
{
    DrawBorder(buffer);
}

void UPictureInPictureSurfaceUnit::DrawBorder(int* buffer)
{
    const int w = m_SynRect.Width();
    const int h = m_SynRect.Height();
    const int b = m_nBorderWidth;
    auto* pixels = reinterpret_cast<uint32_t*>(buffer);
    for (int y = 0; y < h; ++y)
    {
        uint32_t* row = pixels + static_cast<size_t>(y) * w;
        if (y < b || y >= h - b)
        {
            std::fill(row, row + w, BorderColour);
            continue;
        }
        // The limits keep the fill inside the row when the border is wider than the copy: with w 2
        // and b 3, both fills cover just pixels 0 and 1.
        std::fill(row, row + std::min(b, w), BorderColour);
        std::fill(row + std::max(w - b, 0), row + w, BorderColour);
    }
}

void UPictureInPictureSurfaceUnit::Synchronize()
{
    std::lock_guard<ULock> guard(m_Lock);
    ZUF_ASSERT(0 < m_SynTime);
    ZUF_ASSERT(m_nUltrasoundImageSize <= m_nSynMemSize);
    if (m_bStopped || !SynRectFits(true))
        return;
    int pitch = m_nWidth;
    // With equal sizes the copy is composed straight into the frame buffer, whose rows then have
    // the syn width; otherwise it goes through the syn buffer and the rows have the unit's width.
    // The buffer is zeroed first, so nothing of the last pass shows where Compose writes nothing.
    if (m_nUltrasoundImageSize == m_nSynMemSize)
    {
        std::fill(m_FrameBuffer.begin(), m_FrameBuffer.end(), 0u);
        Compose(m_FrameBuffer.data());
        pitch = m_SynRect.Width();
    }
    else
    {
        std::fill(m_SynBuffer.begin(), m_SynBuffer.end(), 0u);
        Compose(m_SynBuffer.data());
        CopySynIntoFrame();
    }
    DrawBorders(reinterpret_cast<int*>(m_FrameBuffer.data()));
    LoadPixels(m_FrameBuffer.data(), pitch);
}
