#pragma once

#include "URefreshScreenSaver.h"
#include "URegion.h"

#include <cstdint>

// Reveals the picture in strips from its top and bottom edges towards the
// middle, a nineteenth of its height (at least a pixel) per step.
class ZUF_GUI_EXPORT UTopBottomToCenter : public URefreshScreenSaver
{
public:
    UTopBottomToCenter(UObject* parent, int id, const URect& rect);

    void Paint(UPainter* painter) override;
    void GetRefreshRegion(URegion& region) override;
    void TakeDirtyRegion(URegion& region) override;
    bool IsFinished() override { return m_nTop >= m_nBottom; }
    void Start(UImage* picture) override;

private:
    int32_t m_nStep = 0;
    int32_t m_nTop = 0;
    int32_t m_nBottom = 0;
    URegion m_Revealed;
};
