#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

// A touch-panel button of the fixed next-button height (whatever height
// it is given), its text centred: the next and previous buttons of
// application pages and the base of the page buttons.
class HALDEN_EXPORT UNextTouchPadButton : public UTouchPadButton
{
public:
    static constexpr int kType = 175;

    UNextTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    // The patterned button's own image.
    const char* GetPasteImgName() override;
};
