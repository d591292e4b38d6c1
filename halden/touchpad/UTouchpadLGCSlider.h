#pragma once

#include "HaldenExport.h"
#include "URect.h"
#include "UVScrollBar.h"

// One slider of the gain slider group: a vertical bar (0..100, shown as
// 100 less the scroll value) whose block follows the finger within a touch
// rectangle that differs from its bounds by four offsets.
class HALDEN_EXPORT UTouchpadLGCSlider : public UVScrollBar
{
public:
    static constexpr int MSG_MOVED = 0x10020C3;
    static constexpr int REQ_GESTURE = 0x100103D;
    static constexpr int kGestureValid = 4;

    UTouchpadLGCSlider(UObject* parent, int id, short x, short y, short width, short height);

    // The block's height, from the slider's height.
    int CalcBlockWidth() override { return m_nBlockHeight; }
    void SetTouchOffsets(int left, int right, int top, int bottom);
    // The bounds moved by the offsets (screen coordinates).
    URect GetTouchRect() const;
    int GetShownValue() const { return GetMaximum() - GetValue(); }
    // Moves the block so that its centre follows y, repaints and mails the
    // parent.
    void MoveTo(int y);
    void MouseLBDown(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;

private:
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nTop = 0;
    int m_nBottom = 0;
    int m_nBlockHeight;
};
