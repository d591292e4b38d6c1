#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

// A plus or minus button of the gain slider group; it takes presses a
// little outside itself, as a fingertip easily misses so small a button.
class HALDEN_EXPORT UTouchpadLGCSliderButton : public UTouchPadButton
{
public:
    static constexpr int kTouchMargin = 20;

    UTouchpadLGCSliderButton(UObject* parent, int id, int x, int y, int width, int height);

    // Visible, not mouse-transparent and the cursor within the bounds
    // widened by the margin on every side.
    bool CanReceiveMouseButton(UMessage* msg) override;
};
