#pragma once

#include "HaldenExport.h"
#include "UPoint.h"
#include "URect.h"
#include "UVScrollBar.h"

// The touch panel's vertical slider: a scroll bar whose top is its
// maximum. Its block follows the finger, and a pan that crosses its centre
// line sets it to the height of the crossing, so that one sweep of a finger
// can set a row of sliders.
class HALDEN_EXPORT UTouchpadVSlider : public UVScrollBar
{
public:
    static constexpr int kType = 99;
    static constexpr int kBlockHeight = 48;
    // Mail to the parent after the block followed a touch.
    static constexpr int MSG_MOVED = 0x10020C3;
    // The gesture request of the block.
    static constexpr int REQ_GESTURE = 0x100103D;
    static constexpr int kGestureValid = 4;

    UTouchpadVSlider(UObject* parent, int id, short x, short y, short width, short height);

    int GetType() const override { return kType; }

    // The value shown: the maximum less the scroll value.
    int GetSliderValue() const { return GetMaximum() - GetValue(); }
    // Ignored while disabled.
    void SetSliderValue(int value);
    // Moves the block so that its centre follows y (screen coordinates),
    // then mails the parent.
    void MoveTo(int y);
    // Moves the block to where the pan from..to crosses the centre line.
    void OnGesturePan(const UPoint& from, const UPoint& to);
    int GetBlockPosition() { return CalcBlockPosition(); }
    int CalcBlockWidth() override { return kBlockHeight; }
    void SetEnable(bool enable) override;
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override { return UWidget::GetWidgetState(); }
    void MouseLBDown(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;

    // The pan rule against the rectangle r (left and top inclusive, right
    // and bottom exclusive for a tap): true, with the height in y, when the
    // pan from..to sets a slider standing in r.
    static bool PanCrossing(const URect& r, const UPoint& from, const UPoint& to, int* y);

    // The images every vertical slider block carries.
    static void DressBlock(USlideBlock* block);
};
