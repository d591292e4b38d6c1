#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UGraphObjectState;

// A widget that can be dragged: a state change puts it into moving, and on
// release (by mouse or by the end of a touch gesture) it tells its parent
// where it ended.
class ZUF_GUI_EXPORT UShadowWidget : public UWidget
{
public:
    // Request to the parent when a drag ends; lParam: the widget after a
    // mouse drag, the gesture's current point (16-bit x low, 16-bit y high)
    // after a touch drag.
    static constexpr int REQ_DRAG_END = 0x100208E;
    // Request to the parent for every other pan gesture; lParam: the
    // message's gesture information.
    static constexpr int REQ_PAN = 0x100208F;

    UShadowWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UShadowWidget() override;

    // Takes the state and starts moving; while moving, the state is
    // refused (and freed) and the move goes on.
    void ChangeState(UGraphObjectState* state);
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;

    bool IsMoving() const { return m_bMoving; }
    bool IsPressed() const { return m_bPressed; }

private:
    void EndDrag(long long where);

    bool m_bMoving;
    bool m_bPressed;
};
