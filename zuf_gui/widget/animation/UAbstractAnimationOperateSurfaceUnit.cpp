#include "UAbstractAnimationOperateSurfaceUnit.h"

#include "UException.h"
#include "UImage.h"

#include <algorithm>
#include <vector>

UAbstractAnimationOperateSurfaceUnit::UAbstractAnimationOperateSurfaceUnit(int width, int height, int underSurface,
                                                                           int deviceIndex)
    : UAbstractSurfaceUnit(width, height, underSurface, deviceIndex, true)
{
}

UAbstractAnimationOperateSurfaceUnit::~UAbstractAnimationOperateSurfaceUnit() = default;

void UAbstractAnimationOperateSurfaceUnit::KeepAndLoad(UImage* picture)
{
    ZUF_ASSERT(NULL != picture);
    if (picture == nullptr)
        return;
    m_pPicture.reset(picture);
    const UImage* kept = m_pPicture.get();
    if (kept->Width() == m_nWidth && kept->Height() == m_nHeight)
    {
        LoadPixels(kept->Data(), kept->Width());
        return;
    }
    // A picture of another size (the next icon of a sequence) is put at the
    // top-left of a unit-sized buffer: read with its own rows as the unit's,
    // it would be read past its end.
    std::vector<unsigned> frame(static_cast<size_t>(std::max(m_nWidth, 0)) * std::max(m_nHeight, 0), 0u);
    const int w = std::min(kept->Width(), m_nWidth);
    for (int y = 0; y < std::min(kept->Height(), m_nHeight) && w > 0; ++y)
        std::copy(kept->Data() + static_cast<size_t>(y) * kept->Width(),
                  kept->Data() + static_cast<size_t>(y) * kept->Width() + w,
                  frame.begin() + static_cast<size_t>(y) * m_nWidth);
    LoadPixels(frame.data(), m_nWidth);
}
