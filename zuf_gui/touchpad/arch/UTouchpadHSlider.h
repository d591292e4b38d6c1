#pragma once

#include "UHScrollBar.h"
#include "ZufGuiExport.h"

// The value slider of the touch panel: a horizontal scroll bar with
// touch-panel pictures whose block keeps its picture's aspect ratio. The
// block is dragged, jumped under a tap or moved by a pan; every change
// tells the parent (the bar's value mail, then 0x10020C3).
class ZUF_GUI_EXPORT UTouchpadHSlider : public UHScrollBar
{
public:
    static constexpr int MAIL_SLIDER_CHANGED = 0x10020C3;
    static constexpr int REQ_GESTURE = 0x100103D;

    UTouchpadHSlider(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchpadHSlider() override;

    const char* GetClassName() const override { return "UTouchpadHSlider"; }
    // Nothing while disabled; no mail.
    void SetSliderValue(int value);
    int GetSliderValue() const { return GetValue(); }
    int GetBlockPosition() { return CalcBlockPosition(); }
    // The slider and its block together.
    void SetEnable(bool enable) override;
    // The plain widget state, not the bar's.
    using UHScrollBar::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // The block picture's width to height at the slider's inner height.
    int CalcBlockWidth() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    // Drags the block so that its centre lands on x; the phase is not used.
    void MoveTo(int x, int phase);

private:
    // The block moved by d pixels; e tells whether the move ends a drag.
    void OnBlockMoved(int d, int e);
};
