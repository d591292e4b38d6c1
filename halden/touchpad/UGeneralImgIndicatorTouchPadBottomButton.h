#pragma once

#include "HaldenExport.h"
#include "UTouchPadBottomButton.h"

// The image bottom-bar button of the measurement bar and the layouts: a
// wide fraction figure with bar style 1; it takes the console encoder on a
// press. A touch clicks the sub-function; without one it steps a parameter
// that has a text (down on the left half, up on the right) and clicks a
// function that has none.
class HALDEN_EXPORT UGeneralImgIndicatorTouchPadBottomButton : public UTouchPadBottomButton
{
public:
    static constexpr int kType = 112;

    UGeneralImgIndicatorTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UGeneralImgIndicatorTouchPadBottomButton() override;

    int GetType() const override { return kType; }
    bool CanBeEdit() const override { return true; }
    void MouseLBDown(UMessage* msg) override;

    // Passed to the figure when there is one.
    void SetProgressBarUiStyle(int style);
};
