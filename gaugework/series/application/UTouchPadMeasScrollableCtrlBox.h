#pragma once

#include "GaugeworkExport.h"
#include "UScrollableCtrlBox.h"

#include <cstdint>

class UTouchPadMeasView;

// The scrollable box of a measurement page's view: its drags end by
// snapping the view to whole levels.
class GAUGEWORK_EXPORT UTouchPadMeasScrollableCtrlBox : public UScrollableCtrlBox
{
public:
    enum : int
    {
        MSG_FINISH_ANIMATION = 5556,
        PUB_ANIMATION_FINISHED = 0x10000AF,
    };

    // compactInput: two levels in view; narrowInput: one column fewer.
    UTouchPadMeasScrollableCtrlBox(UObject* parent, int y, int width, int height, bool compactInput, bool narrowInput);
    ~UTouchPadMeasScrollableCtrlBox() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    void OnTPGesture(UGestureInfo* info) override;

    UTouchPadMeasView* GetMeasView() const { return m_pView; }
    bool HasDragStart() const { return m_bHasStart; }

private:
    // The content is taller than the box.
    bool CanScroll();

    UTouchPadMeasView* m_pView;
    int16_t m_nStartX = 0;
    int16_t m_nStartY = 0;
    bool m_bHasStart = false;
    bool m_bAnimationPending = false;
};
