#pragma once

#include "URefreshScreenSaver.h"
#include "URegion.h"

#include <cstdint>

// Reveals the picture in strips from its left and right edges towards the
// middle, a nineteenth of its width (at least a pixel) per step.
class ZUF_GUI_EXPORT ULeftRightToCenter : public URefreshScreenSaver
{
public:
    ULeftRightToCenter(UObject* parent, int id, const URect& rect);

    void Paint(UPainter* painter) override;
    void GetRefreshRegion(URegion& region) override;
    void TakeDirtyRegion(URegion& region) override;
    bool IsFinished() override { return m_nLeft >= m_nRight; }
    void Start(UImage* picture) override;

private:
    int32_t m_nStep = 0;
    int32_t m_nLeft = 0;
    int32_t m_nRight = 0;
    URegion m_Revealed;
};
