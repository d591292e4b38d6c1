#pragma once

#include "HaldenExport.h"
#include "UTouchPadBottomButton.h"

// The image bottom-bar button with a wide fraction figure: a touch clicks
// the sub-function, or steps the parameter down on the left half and up
// on the right.
class HALDEN_EXPORT UGeneralImgFractionTouchPadBottomButton : public UTouchPadBottomButton
{
public:
    static constexpr int kType = 112;

    UGeneralImgFractionTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UGeneralImgFractionTouchPadBottomButton() override;

    int GetType() const override { return kType; }
    bool CanBeEdit() const override { return true; }
    void MouseLBDown(UMessage* msg) override;
};
