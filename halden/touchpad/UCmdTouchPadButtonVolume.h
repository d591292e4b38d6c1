#pragma once

#include "HaldenExport.h"
#include "UCycleLightingTouchPadButton.h"

// A lighting cycle button whose caption is its current value and whose
// picture stands on its bottom edge; it is lit when the owner says the
// first value is lit.
class HALDEN_EXPORT UCmdTouchPadButtonVolume : public UCycleLightingTouchPadButton
{
public:
    static constexpr int kVolumeType = 279;

    UCmdTouchPadButtonVolume(UObject* parent, int id, int x, int y, int width, int height);
    ~UCmdTouchPadButtonVolume() override;

    int GetType() const override;
    // The state's image on the bottom edge; (-1, -1) without one.
    UPoint GetIconStartPos() override;
    // The lighting button's, then the value becomes the caption.
    void InitParam() override;
    // Never lit without values.
    bool IsLighting() override;

    // Vertical margin 5, centred across, at the top.
    virtual void AdjustTextPositon();
};
