/*
 * Runs the root of a window tree by turning synchronous, published and child messages into
 * repaint, cursor, mask and focus work. Damage collects in the system dirty region until a
 * PUB_REFRESH with lParam 0 paints it; one with lParam 1 copies the device to the display. Mouse
 * handling meets in MouseReallocation, where m_bMouseMoved limits how often the mouse manager is
 * asked to look again. The focus handlers share one order: the old child loses the focus, SetFocus
 * records the new one, and that one is told. The constructor leaves the device and the cursor
 * null, so code here tests them before use.
 */
#include "UAbstractScreen.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UCopyRightCtrl.h"
#include "UCursor.h"
#include "UException.h"
#include "UMessage.h"
#include "UOutputDevice.h"
#include "UPainter.h"
#include "URectTranslucentBg.h"

#include <cstdint>

namespace
{
// The key sequence that opens the about box.
constexpr const char kAboutSequence[] = "QZ5170qz##%@";
constexpr int MSG_CHAR = 0x1000003;

// Message parameters carry addresses as integers; the step through intptr_t brings them to pointer
// size first. The type is not checked, so the sender must pass exactly the T that the handler
// names. A parameter of 0 becomes null.
template <class T> T* FromParam(long long lParam)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(lParam));
}
} // namespace

UAbstractScreen::UAbstractScreen(UObject* parent, int id, short x, short y, short width, short height)
    : URectView(parent, id, x, y, width, height), m_MovingScope(0, 0, width, height)
{
    CreateChildMailQueue(32);
    SetSysDirtyRegion(new URegion);
    m_pCopyRightCtrl = new UCopyRightCtrl(kAboutSequence);
    InitFocusIndex(0);
    SetFocusEnable(true);
    SetFocusActive(true);
    m_pScreenRect = new URect(0, 0, width, height);
    m_pScreenRegion = new URegion(*m_pScreenRect);
    SubscribeMessage(PUB_CURSOR_HANDED_BACK);
    SubscribeMessage(PUB_REFRESH);
    SubscribeMessage(PUB_DIALOG_SHOWN);
    SubscribeMessage(PUB_DIALOG_HIDDEN);
}

UAbstractScreen::~UAbstractScreen()
{
    // The derived screen's part is already destroyed here, so virtual calls from this point on
    // reach this class's versions at the latest.
    Hide();
    delete m_pCopyRightCtrl;
    m_pCopyRightCtrl = nullptr;
    // The subscriptions end before the tree is taken down, so that they do not outlast the parts
    // HandleSubscribedMessage works on.
    UnSubscribeAll();
    // The background goes with the tree; it must not call back.
    if (m_pTranslucentBg != nullptr)
        m_pTranslucentBg->Unkeep();
    m_pTranslucentBg = nullptr;
    // The children still ask the screen for its dirty region and focus on
    // their way out, so they go while the screen still answers.
    SetFocus(nullptr);
    FreeChildren();
    // The mask picture went with the system layer; its pixels go after it.
    m_pMaskPic = nullptr;
    // This points into the memory of m_MaskPicHandle, so it is dropped before the handle is freed.
    mMaskPicBuf = nullptr;
    m_MaskPicHandle.Free();
    SetSysDirtyRegion(nullptr);
    delete m_pScreenRegion;
    delete m_pScreenRect;
    m_pScreenRegion = nullptr;
    m_pScreenRect = nullptr;
}

// --- messages -------------------------------------------------------------------------

void UAbstractScreen::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_REPAINT_NOW:
        // The region is added only when both parameters are set; otherwise the repaint covers just
        // what was dirty already.
        if (msg->WParam != 0 && msg->LParam != 0)
            MarkSysDirtyRegion(FromParam<const URegion>(msg->LParam));
        RepaintSystem();
        break;
    case MSG_REALLOCATE_MOUSE:
        MouseReallocation(msg->LParam);
        break;
    case MSG_SET_CURSOR_POSI:
        // Both coordinates travel in one parameter, x in the low 16 bits and y in the next 16. The
        // casts to int16_t bring back the sign: 0x0014FFFB is x = -5, y = 20.
        MoveCursorWhenMouseFree(static_cast<int16_t>(msg->LParam & 0xFFFF),
                                static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF));
        break;
    case MSG_DISPATCH_MOUSE:
        if (msg->LParam != 0)
            DispatchMouseMsg(FromParam<UMessage>(msg->LParam));
        break;
    case MSG_GET_CURSOR_POSI:
        if (msg->LParam != 0 && m_pCursor != nullptr)
        {
            // The sender provides room for two 16-bit values, x then y. Without a cursor they keep
            // what the sender put there, so it should set them beforehand.
            int16_t* posi = FromParam<int16_t>(msg->LParam);
            posi[0] = m_pCursor->GetPosiX();
            posi[1] = m_pCursor->GetPosiY();
        }
        break;
    case MSG_SHOW_STARTUP:
        ShowStartupBMP();
        break;
    case MSG_DISPATCH_GESTURE:
        if (msg->LParam != 0)
            DispatchGestureMsg(FromParam<UMessage>(msg->LParam));
        break;
    case MSG_PAINT_INTO_DEVICE:
        PaintAllWindowsInto(FromParam<UOutputDevice>(msg->LParam));
        break;
    case MSG_SET_UI_MASK:
        SetUiMaskList(msg->WParam, FromParam<const int>(msg->LParam));
        break;
    case MSG_GET_CAPTURE_FLAG:
        msg->Result = m_bCapture ? 1 : 0;
        break;
    case MSG_COPY_PICTURE:
        CopyPictureInto(FromParam<unsigned int>(msg->LParam));
        break;
    case MSG_MASK_SCREEN:
        MaskScreen(FromParam<const unsigned>(msg->LParam));
        break;
    case MSG_UNMASK_SCREEN:
        UnmaskScreen();
        break;
    default:
        URectView::HandleSyncMessage(msg);
        break;
    }
}

void UAbstractScreen::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case PUB_REFRESH:
        // lParam 0: the loop is idle, paint what is dirty; lParam 1: a
        // message was delivered, hand the painted pixels to the display.
        if (msg->LParam == 0)
        {
            // Result becomes 1 only when a repaint was run, and is left untouched on a screen with
            // nothing dirty.
            if (!IsValid())
            {
                RepaintSystem();
                msg->Result = 1;
            }
        }
        else if (msg->LParam == 1 && m_pOutputDevice != nullptr)
            m_pOutputDevice->CopyToDisplayBuff();
        break;
    case PUB_DIALOG_SHOWN:
        OnRectTranslucentShow(FromParam<UGraphObject>(msg->LParam));
        break;
    case PUB_DIALOG_HIDDEN:
        OnRectTranslucentHide(FromParam<UGraphObject>(msg->LParam));
        break;
    case PUB_CURSOR_HANDED_BACK:
        // The handed-back position is taken over only while the mouse manager reports the mouse as
        // free. The cursor is placed before the reallocation, so that the owner is looked up for
        // the new place.
        if (SendSyncMessage(m_MouseResManagerId, MSG_IS_MOUSE_FREE, 0, 0) != 0 && m_pCursor != nullptr)
        {
            m_pCursor->SetPosi(msg->WParam, static_cast<int>(msg->LParam));
            MouseReallocation(0);
        }
        break;
    default:
        URectView::HandleSubscribedMessage(msg);
        break;
    }
}

void UAbstractScreen::HandleChildRequest(UChildMessage* request)
{
    // The address is converted to UGraphObject before it becomes an integer, because a receiver
    // can only cast it back correctly to the very type it was made from.
    if (request->Message == REQ_WHICH_SCREEN)
        request->Result = reinterpret_cast<intptr_t>(static_cast<UGraphObject*>(this));
    else if (request->Message == REQ_IS_HABITAT)
        request->Result = request->LParam == reinterpret_cast<intptr_t>(m_pHabitat) ? 1 : 0;
    else
        URectView::HandleChildRequest(request);
}

// A non-zero lParam reports a real move: it sets the flag and publishes the move. Zero asks for a
// new look at what lies under the cursor, and is answered once per real move. After calls with 1,
// 0, 0 the first 0 posts a move and clears the flag, and the second does nothing. The flag starts
// out true, so a first call with 0 also posts.
void UAbstractScreen::MouseReallocation(long long lParam)
{
    if (lParam != 0)
    {
        m_bMouseMoved = true;
        PostMessage(ID_MSG_SUBSCRIBER, PUB_MOUSE_MOVED, 0, 1);
    }
    else if (m_bMouseMoved)
    {
        // The layout under the cursor may have changed: a move of nothing
        // makes the mouse manager find the owner under the cursor again.
        PostMessage(m_MouseResManagerId, MSG_MOUSE_MOVE, 1, 0);
        m_bMouseMoved = false;
    }
}

void UAbstractScreen::MoveCursorWhenMouseFree(int x, int y)
{
    // The cursor is tested first, so without one the mouse manager is not asked at all.
    if (m_pCursor != nullptr && SendSyncMessage(m_MouseResManagerId, MSG_IS_MOUSE_FREE, 0, 0) != 0)
        m_pCursor->SetPosi(x, y);
}

// --- repaint state ---------------------------------------------------------------------

bool UAbstractScreen::IsValid()
{
    const URegion* dirty = GetSysDirtyRegion();
    // A missing dirty region counts as valid, so an idle refresh then paints nothing.
    return dirty == nullptr || dirty->IsEmpty();
}

// --- start-up picture, scope, habitat, cursor -------------------------------------------

void UAbstractScreen::ShowStartupBMP()
{
    Show();
}

void UAbstractScreen::HideStartupBMP() {}

void UAbstractScreen::SetMovingScope(int left, int top, int right, int bottom)
{
    m_MovingScope.SetRect(left, top, right, bottom);
}

void UAbstractScreen::SetHabitat(UGraphObject* habitat)
{
    if (habitat != nullptr)
        ZUF_ASSERT(habitat->GetHasMouse());
    // The pointer is only borrowed and is not deleted here, and null clears the habitat. An object
    // without the mouse is reported but stored all the same.
    m_pHabitat = habitat;
}

void UAbstractScreen::ShowCursor()
{
    if (m_pCursor != nullptr)
        m_pCursor->Show();
}

void UAbstractScreen::HideCursor()
{
    if (m_pCursor != nullptr)
        m_pCursor->Hide();
}

// --- show, hide, paint, clipping ---------------------------------------------------------

void UAbstractScreen::VisuallyHide()
{
    if (!IsVisible())
        return;
    // The mouse is reallocated after the hide, so that the search for an owner meets the tree in
    // its hidden state.
    ParentHide();
    ReAllocateMouse();
}

void UAbstractScreen::ParentHide()
{
    UGraphObject::ParentHide();
}

void UAbstractScreen::Paint(UPainter* painter)
{
    painter->SetBrushColor(0);
    painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
}

URegion UAbstractScreen::MergeSubTreeExposedRegion()
{
    // The children are not asked: the root always answers with its whole bounding rectangle.
    return URegion(GetBoundRect());
}

void UAbstractScreen::DoClippedByParent(URegion& r)
{
    // The region passed in is replaced, not cut down, since a root has no parent area to intersect
    // with.
    r = GetClipRegion();
}

// Clipping against siblings makes no sense for the root of a tree, so a call here or to
// DoFastClipBelow is reported and leaves the region unchanged.
void UAbstractScreen::DoFastClippedByAbove(const URegion*, URegion&)
{
    ZUF_ASSERT(false);
}

void UAbstractScreen::DoFastClipBelow(URegion&)
{
    ZUF_ASSERT(false);
}

// --- keyboard focus root ------------------------------------------------------------------

void UAbstractScreen::ProcessCharMsg(UMessage* msg)
{
    // The sequence watcher only listens, and the message goes on to URectView in either case.
    // MSG_CHAR carries one character in the low byte of LParam; whatever else arrives here must
    // carry the address of a text.
    if (m_pCopyRightCtrl != nullptr)
    {
        if (msg->Message == MSG_CHAR)
            m_pCopyRightCtrl->OnChar(static_cast<char>(msg->LParam & 0xFF));
        else
            m_pCopyRightCtrl->OnText(FromParam<const char>(msg->LParam));
    }
    URectView::ProcessCharMsg(msg);
}

void UAbstractScreen::OnReqTab(UChildMessage*)
{
    ZUF_ASSERT(GetFocus());
    UGraphObject* first = GetFocus();
    if (first == nullptr)
        return;
    // Tab wraps round from the last child to the first, also on its first
    // step; the walk passes the focus through children that neither take
    // it as end points nor hold a focused child of their own, until it
    // comes back to where it started.
    UGraphObject* next = NextFocusChild(nullptr, false);
    if (next == nullptr)
        next = FirstFocusChild();
    while (next != nullptr && next != first)
    {
        if (GetFocus() != nullptr)
            GetFocus()->LoseFocus();
        SetFocus(next);
        // The focus is read back instead of relying on next: the walk continues from the child
        // that really holds it and ends when none does.
        UGraphObject* focus = GetFocus();
        if (focus == nullptr)
            break;
        // The child receives the focus before it is tested, so that a child of its own that takes
        // the focus during this call is seen by the test below.
        focus->ReceiveFocus(REQ_CAPTURE_FOCUS);
        if (focus->GetFocus() != nullptr || focus->GetCanBeFocusTerminal())
            break;
        UGraphObject* after = NextFocusChild(focus, false);
        next = after != nullptr ? after : FirstFocusChild();
    }
}

void UAbstractScreen::OnReqShiftTab(UChildMessage*)
{
    ZUF_ASSERT(GetFocus());
    UGraphObject* first = GetFocus();
    if (first == nullptr)
        return;
    UGraphObject* prev = PrevFocusChild(nullptr, false);
    // No wrap-round backwards: before the first child the screen keeps no
    // focus child.
    while (prev != nullptr && prev != first)
    {
        if (GetFocus() != nullptr)
            GetFocus()->LoseFocus();
        SetFocus(prev);
        UGraphObject* focus = GetFocus();
        if (focus == nullptr)
            break;
        focus->ReceiveFocus(REQ_CAPTURE_FOCUS);
        if (focus->GetCanBeFocusTerminal() || focus->GetFocus() != nullptr)
            break;
        prev = PrevFocusChild(focus, false);
    }
    // The focus is still on first when there was no earlier child to try. With children A, B, C
    // and the focus on A, the loop is skipped, A loses the focus and the screen keeps none.
    if (GetFocus() == first)
    {
        first->LoseFocus();
        SetFocus(nullptr);
    }
}

void UAbstractScreen::OnReqCaptureFocus(UChildMessage* c_msg)
{
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(c_msg->LParam && IsFocusActive());
    // clang-format on
    if (c_msg->LParam == 0)
        return;
    // The present child loses the focus before the asking object is examined. A request from
    // something that is not a focus object therefore leaves the screen without a focus child.
    if (GetFocus() != nullptr)
        GetFocus()->LoseFocus();
    auto* asking = FromParam<UGraphObject>(c_msg->LParam);
    if (asking->IsFocusObj())
    {
        SetFocus(asking);
        asking->ReceiveFocus(REQ_CAPTURE_FOCUS);
    }
    else
        SetFocus(nullptr);
}
