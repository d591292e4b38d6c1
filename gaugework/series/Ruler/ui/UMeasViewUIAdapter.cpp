/*
 * Joins a measurement view to the graphic tree: mouse events go down to the view, and requests
 * from ruler groups are answered here or passed up. The cursor follows the active ruler, whose
 * drawer supplies the shape when a child reports the cursor back in its region. Most event
 * handlers look the view up first and do without it when there is none.
 */
#include "UMeasViewUIAdapter.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UException.h"
#include "UMeasView.h"
#include "UMessage.h"
#include "UOutliner.h"
#include "URuler.h"

namespace
{
// The freehand trace that takes a double click itself.
constexpr int kTypeDoubleClickTrace = 156;
// An open cursor.
constexpr int kCursorNone = 0;
constexpr int kCursorKept = 17;

// Left and top belong to the rectangle, right and bottom do not: with edges 10 and 20, x = 10 is
// inside and x = 20 is outside.
bool Inside(const URect& bound, int x, int y)
{
    return bound.Left() <= x && x < bound.Right() && bound.Top() <= y && y < bound.Bottom();
}

UCursor* ScreenCursor()
{
    UAbstractScreen* p_screen = RudevUrudev::GetScreen();
    return p_screen != nullptr ? p_screen->GetCursor() : nullptr;
}
} // namespace

UMeasViewUIAdapter::UMeasViewUIAdapter(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h)
    : UGraphGroup(p_parent, n_id, x, y, w, h)
{
    SetCursorType(static_cast<CursorList>(s_nViewCursor));
    InitMouseTransparent(true);
    SetLocatedStatus(LOCATED_TARGET);
}

// Comparing the view's port with this adapter keeps an adapter that has been replaced from
// detaching its successor.
UMeasViewUIAdapter::~UMeasViewUIAdapter()
{
    // The view's contour tool is one of the group's children, which go
    // before the port part hears of it: the view lets go of it now.
    if (UMeasView* p_view = GetMeasView(); p_view != nullptr && p_view->GetUIProxy() == this)
        p_view->ForgetUIProxy();
}

// --- the port ----------------------------------------------------------------------------

bool UMeasViewUIAdapter::OnChildRequest(UChildMessage* p_request)
{
    // The result says whether the request was answered; HandleChildRequest passes on what gets
    // false.
    switch (p_request->Message)
    {
    case s_nReqCursorRegion:
        ChangeCursorType(p_request->LParam == 0);
        return true;
    case s_nReqMouseOut:
        MouseOut();
        return true;
    case s_nReqPopping:
        // A pop of this view answers at once. Otherwise the parent is asked, so a pop of the whole
        // layer is also seen by patterns inside a view.
        p_request->Result = m_bPop ? 1 : RequestToParent(s_nReqPopping, p_request->WParam, p_request->LParam);
        return true;
    case s_nReqViewBound:
        // LParam is the address of the caller's rectangle, which is filled in place; a zero
        // address is answered without writing.
        if (p_request->LParam != 0)
            *reinterpret_cast<URect*>(static_cast<intptr_t>(p_request->LParam)) = UGraphGroup::GetBoundRect();
        return true;
    default:
        return false;
    }
}

const URect& UMeasViewUIAdapter::GetViewBound()
{
    return UGraphGroup::GetBoundRect();
}

UPoint UMeasViewUIAdapter::GetViewPosi()
{
    return *GetPosi();
}

UPoint UMeasViewUIAdapter::GetCursorPosi()
{
    UCursor* p_cursor = GetCursor();
    return p_cursor != nullptr ? UPoint(p_cursor->GetPosiX(), p_cursor->GetPosiY()) : UPoint(0, 0);
}

bool UMeasViewUIAdapter::CursorPosiInView()
{
    // Compares coordinates only, so it can be true while another object holds the mouse;
    // CursorInView asks whether this group holds it.
    UCursor* p_cursor = ScreenCursor();
    return p_cursor != nullptr && Inside(UGraphGroup::GetBoundRect(), p_cursor->GetPosiX(), p_cursor->GetPosiY());
}

bool UMeasViewUIAdapter::CursorInView()
{
    return GetHasMouse();
}

void UMeasViewUIAdapter::ChangeViewSize(const URect& rect)
{
    NewSize(rect);
}

void UMeasViewUIAdapter::ShowView()
{
    Show();
}

void UMeasViewUIAdapter::SetViewMouseTransparent(bool b_transparent)
{
    SetMouseTransparent(b_transparent);
}

void UMeasViewUIAdapter::SetViewCursorType(ENUMCURSORSTRATEGYTYPE e_type, UOutliner* p_drawer)
{
    // The drawer shapes the cursor; the group owns what it is given.
    UCursorStrategy* strategy =
        p_drawer != nullptr ? p_drawer->CreateCursorStrategy(static_cast<int>(e_type), true) : nullptr;
    // Without a drawer, or when it makes no strategy, the present cursor stays.
    ZUF_ASSERT(strategy);
    if (strategy != nullptr)
        SetCursorType(strategy);
}

void UMeasViewUIAdapter::SetViewCursorType(CursorList e_type)
{
    SetCursorType(e_type);
}

CursorList UMeasViewUIAdapter::GetViewCursorType()
{
    return GetCursorType();
}

void UMeasViewUIAdapter::PopViewToTop()
{
    // Raised just around PopToTop, so that the popping request gives 1 during the restacking and
    // falls back to the parent's answer afterwards.
    m_bPop = true;
    PopToTop();
    m_bPop = false;
}

void UMeasViewUIAdapter::PushViewToBottom()
{
    PushToBottom();
}

void UMeasViewUIAdapter::ChangeCursorType(bool b_outside)
{
    // While another object has the mouse, the cursor is not this group's to change.
    if (!GetHasMouse())
        return;
    if (b_outside)
    {
        if (static_cast<int>(GetCursorType()) != kCursorNone)
            SetCursorType(static_cast<CursorList>(kCursorNone));
        return;
    }
    UMeasView* p_view = GetMeasView();
    URuler* p_ruler = p_view != nullptr ? p_view->GetActiveRuler() : nullptr;
    // Type kCursorKept survives a return into the region, though leaving it still sets the open
    // cursor. Without an active ruler there is no shape to take.
    if (static_cast<int>(GetCursorType()) == kCursorKept || p_ruler == nullptr)
        return;
    const ENUMCURSORSTRATEGYTYPE e_type = p_ruler->CreateCursorStrategyType();
    // A negative strategy type means the ruler asks for no cursor of its own, and the present one
    // stays.
    if (static_cast<int>(e_type) < 0)
        return;
    UOutliner* p_drawer = p_ruler->GetOutliner(0);
    ZUF_ASSERT(p_drawer);
    SetViewCursorType(e_type, p_drawer);
}

// --- the graphic side ---------------------------------------------------------------------

void UMeasViewUIAdapter::HandleChildRequest(UChildMessage* p_request)
{
    if (OnChildRequest(p_request))
        return;
    UObject::HandleChildRequest(p_request);
}

void UMeasViewUIAdapter::FreeChildren() {}

bool UMeasViewUIAdapter::CanProcessGesture(UGestureInfo* /*p_info*/)
{
    return false;
}

void UMeasViewUIAdapter::MouseMove(UMessage* p_msg)
{
    const auto x = static_cast<int16_t>(p_msg->LParam & 0xFFFF);
    const auto y = static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF);
    UMeasView* p_view = GetMeasView();
    // While a ruler is being placed the cursor may leave the image, but the
    // ruler keeps to the view's left edge.
    if (p_view != nullptr && !Inside(UGraphGroup::GetBoundRect(), x, y) &&
        p_view->GetMeasState() == UMeasView::s_nStateMeasuring)
    {
        // Only x is replaced: with the left edge at 100, the point (60, 300) becomes (100, 300).
        // The 16-bit casts matter for negative values, since a sign-extended left edge would
        // overwrite the bits of y.
        const auto n_left = static_cast<uint16_t>(UGraphGroup::GetBoundRect().Left());
        p_msg->LParam = static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | n_left);
    }
    // The view sees the corrected point first; when it returns true, the group's own move handling
    // is left out.
    if (p_view != nullptr && p_view->OnMouseMove(p_msg))
        return;
    UGraphGroup::MouseMove(p_msg);
}

void UMeasViewUIAdapter::OnMouseIn(UMessage* p_msg)
{
    if (UMeasView* p_view = GetMeasView())
        p_view->OnMouseIn(p_msg);
}

void UMeasViewUIAdapter::OnMouseOut()
{
    // The view is told before the group's own handling, and gets null because this event brings no
    // message; its handler must accept that.
    if (UMeasView* p_view = GetMeasView())
        p_view->OnMouseOut(nullptr);
    UGraphGroup::OnMouseOut();
}

void UMeasViewUIAdapter::MouseLBDown(UMessage* p_msg)
{
    // A touch press reaches the ruler through its own group.
    if (p_msg->WParam == 2)
        return;
    if (UMeasView* p_view = GetMeasView())
        p_view->OnMouseLBDown(p_msg);
}

void UMeasViewUIAdapter::MouseRBDown(UMessage* p_msg)
{
    if (UMeasView* p_view = GetMeasView())
        p_view->OnMouseRBDown(p_msg);
}

// Serves both buttons. A trace of type kTypeDoubleClickTrace gets the double click itself, and the
// message's count goes up by one; for other rulers, or none, the view receives it as one more left
// press.
void UMeasViewUIAdapter::DoubleClick(UMessage* p_msg)
{
    UMeasView* p_view = GetMeasView();
    if (p_view == nullptr)
        return;
    URuler* p_ruler = p_view->GetActiveRuler();
    if (p_ruler != nullptr && static_cast<int>(p_ruler->GetRulerType()) == kTypeDoubleClickTrace)
    {
        p_ruler->MouseLBDoubleClick(p_msg);
        ++p_msg->Count;
        return;
    }
    // Goes straight to the view, past the WParam test in MouseLBDown, so a double click with
    // WParam 2 arrives as well.
    p_view->OnMouseLBDown(p_msg);
}

void UMeasViewUIAdapter::MouseLBDoubleClick(UMessage* p_msg)
{
    DoubleClick(p_msg);
}

void UMeasViewUIAdapter::MouseRBDoubleClick(UMessage* p_msg)
{
    DoubleClick(p_msg);
}
