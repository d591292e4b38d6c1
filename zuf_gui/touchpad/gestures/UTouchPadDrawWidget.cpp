/*
 * Turns touch drags into line segments held by a child layer. Gesture records arrive through
 * TPGesture or as a child's request, and both paths end in OnTPGesture, which filters them and
 * passes the two points to DrawLine. The layer is made by the first DrawLine and deleted by
 * ClearCanvas, so a null m_pLineWidget stands for an empty canvas, and the undo and count methods
 * test for it.
 */
#include "UTouchPadDrawWidget.h"

#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UGraphObjectCapture.h"
#include "UID.h"
#include "UImage.h"
#include "UMessage.h"
#include "UZavazevLineWidget.h"

#include <cstdint>

namespace
{
// Flag bits of a gesture record: the first and the last event of a
// gesture, and a drag.
constexpr int kGestureFirst = 0x1;
constexpr int kGestureLast = 0x2;
constexpr int kGestureDrag = 0x4;
constexpr int kLineWidth = 5;
} // namespace

UTouchPadDrawWidget::UTouchPadDrawWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
}

UTouchPadDrawWidget::~UTouchPadDrawWidget()
{
    ClearCanvas();
}

void UTouchPadDrawWidget::CreatZavazevLineWidget()
{
    if (m_pLineWidget != nullptr)
        return;
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    // The layer takes the pad's size at this moment, which is the moment of the first segment
    // after construction or after a clear.
    m_pLineWidget = new UZavazevLineWidget(this, id, 0, 0, GetWidth(), GetHeight());
    ids->RegisterID(id, m_pLineWidget);
    m_pLineWidget->SetLineWidth(kLineWidth);
    m_pLineWidget->SetTransparentToParent(true);
    m_pLineWidget->Show();
}

void UTouchPadDrawWidget::DrawLine(UPoint& from, UPoint& to)
{
    CreatZavazevLineWidget();
    m_pLineWidget->AddLine(from, to, m_nBrushColor);
    m_pLineWidget->InvalidateRegion(nullptr);
}

void UTouchPadDrawWidget::ExecutePullback()
{
    if (m_pLineWidget == nullptr)
        return;
    // A negative step count would remove a negative number of segments:
    // it removes none.
    if (m_nBackSteps >= 0)
        m_pLineWidget->RemoveLastLines(m_nBackSteps);
    // The repaint is requested whatever the step count, even when no segment was removed.
    m_pLineWidget->InvalidateRegion(nullptr);
}

void UTouchPadDrawWidget::ClearCanvas()
{
    delete m_pLineWidget;
    // Resetting the pointer lets the next DrawLine make a fresh layer, and makes a second call
    // harmless, as when a derived destructor has already cleared the canvas.
    m_pLineWidget = nullptr;
}

bool UTouchPadDrawWidget::IsBlank() const
{
    return m_pLineWidget == nullptr || m_pLineWidget->GetLineCount() == 0;
}

int UTouchPadDrawWidget::GetSegmentCount() const
{
    return m_pLineWidget != nullptr ? m_pLineWidget->GetLineCount() : 0;
}

UImage* UTouchPadDrawWidget::SaveCanvas()
{
    return UGraphObjectCapture(this).SaveImg(IMG_RGB_OPAQUE, true, false);
}

void UTouchPadDrawWidget::OnTPGesture(UGestureInfo* info)
{
    if (info == nullptr || info->Handled)
        return;
    // Flags of 0x4 alone pass; 0x5 (first event) and 0x6 (last event) are dropped, so only moves
    // between the two ends of a gesture draw.
    if ((info->Flags & kGestureDrag) == 0 || (info->Flags & (kGestureFirst | kGestureLast)) != 0)
        return;
    UPoint from(info->PrevX, info->PrevY);
    UPoint to(info->CurX, info->CurY);
    DrawLine(from, to);
    InvalidateRegion(nullptr);
}

void UTouchPadDrawWidget::TPGesture(UMessage* msg)
{
    if (msg != nullptr)
        OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
}

void UTouchPadDrawWidget::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_GESTURE)
    {
        // The request's LParam carries the gesture record's address. A gesture request ends here
        // and is not passed to the base class, unlike the others.
        OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(request->LParam)));
        return;
    }
    UWidget::HandleChildRequest(request);
}
