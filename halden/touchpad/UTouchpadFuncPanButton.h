#pragma once

#include "HaldenExport.h"
#include "UCmdTouchPadButton.h"

// A command button of the function pan whose text stands under its icon.
class HALDEN_EXPORT UTouchpadFuncPanButton : public UCmdTouchPadButton
{
public:
    static constexpr int kType = 244;
    static constexpr int kTextGap = 6;

    UTouchpadFuncPanButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadFuncPanButton() override;

    int GetType() const override { return kType; }
    // The size of the image for the current state; 0 without one.
    int GetDestIconWidth();
    int GetDestIconHeight();
    UPoint GetTextPosi(const UString& text) override;
    // Only an enabled, sunk button outside edit mode reacts.
    void MouseLBUp(UMessage* msg) override;
    void ShowIco() override;
    void AdjustTextPositon() override;
};
