/*
 * Runs a drag in two steps: ChangeState installs the state and raises the moving flag, and
 * EndDrag, reached from a mouse release or a touch gesture, lowers it and tells the parent where
 * the drag ended. The pressed flag pairs a release with a press that was seen here first.
 */
#include "UShadowWidget.h"

#include "UGestureInfo.h"
#include "UGraphObjectState.h"
#include "UMessage.h"

#include <cstdint>

UShadowWidget::UShadowWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), m_bMoving(false), m_bPressed(false)
{
}

UShadowWidget::~UShadowWidget() = default;

void UShadowWidget::ChangeState(UGraphObjectState* state)
{
    if (m_bMoving)
    {
        // The caller handed the state over; a second one does not restart
        // the move.
        if (state != GetGraphObjectState())
            delete state;
        return;
    }
    UGraphObject::ChangeState(state);
    m_bMoving = true;
}

void UShadowWidget::EndDrag(long long where)
{
    EndMoving();
    // Lowered before the parent is told, so that a parent which starts a new drag from its handler
    // is not refused by ChangeState.
    m_bMoving = false;
    RequestToParent(REQ_DRAG_END, where);
}

void UShadowWidget::MouseLBDown(UMessage* msg)
{
    m_bPressed = true;
    UWidget::MouseLBDown(msg);
}

void UShadowWidget::MouseLBUp(UMessage* msg)
{
    if (!m_bPressed)
        return;
    if (m_bMoving)
        EndDrag(static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    else
        UWidget::MouseLBUp(msg);
    m_bPressed = false;
}

void UShadowWidget::TPGesture(UMessage* msg)
{
    auto* info = reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
    if (info == nullptr)
        return;
    if (m_bMoving && (info->Flags & 2) != 0)
    {
        // CurX 5 and CurY -1 pack to 0xFFFF0005: without the 16-bit casts a negative x would spill
        // into the y half.
        const uint32_t packed =
            static_cast<uint16_t>(info->CurX) | static_cast<uint32_t>(static_cast<uint16_t>(info->CurY)) << 16;
        EndDrag(static_cast<long long>(packed));
    }
    else if ((info->Flags & 4) != 0)
    {
        UGraphObject::TPGesture(msg);
        RequestToParent(REQ_PAN, msg->LParam);
    }
}
