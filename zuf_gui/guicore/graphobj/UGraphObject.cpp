/*
 * Gives drawn objects their common behaviour: position, size, visibility, cursor, edit mode, drag
 * and speech support, with nearly all state in one private structure. Positions are stored as
 * absolute coordinates, while the setters take them relative to the graphic parent. A visible
 * object is changed by hiding it, altering the data and showing it again. What an object cannot
 * answer itself, such as which screen it is on, goes to its parent as a request, and
 * HandleChildRequest is the receiving end.
 */
#include "UGraphObject.h"

#include "UAbstractSpeechApplicationAssistant.h"
#include "UAbstractUIDelegate.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UCursorStrategy.h"
#include "UDragData.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UGraphObjectNormalState.h"
#include "UGraphObjectPrivate.h"
#include "UGuiLogger.h"
#include "ResUserInfo.h"
#include "UUIBuilder.h"
#include "UUIManager.h"

#include <cstring>

namespace
{
UGraphObject* AsGraph(UObjectData* node)
{
    // The kind test guards the downcast, so callers can pass a null node or a framework object
    // that is not drawn and get null back.
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}

char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // One byte more than the text for the terminator: "OK" takes 3. The copy belongs to the caller
    // and is released with delete[].
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
} // namespace

// The coordinates are relative to the parent. The private data is created in the initialiser list
// because SetPosi in the body already works on it.
UGraphObject::UGraphObject(UObject* parent, int id, short x, short y)
    : UObject(parent, id), m_pPrivate(new UGraphObjectPrivate(this))
{
    // From here on IsGraphObject() answers true, and so does the node.
    SetNodeKind(kGraphKind, true);
    // Only a screen may hang under something that is not drawn.
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(parent ? (parent->IsGraphObject() || Id_Screen == GetId()||Id_SecondScreen == GetId() || Id_ThirdScreen == GetId()) : true);
    // clang-format on
    UGraphObject::SetPosi(x, y);
    m_pPrivate->m_pGraphState = new UGraphObjectNormalState(this);
    m_pPrivate->m_pFocusExchangeStrategy = UFocusExchangeByZOrder::Instance();
}

UGraphObject::~UGraphObject()
{
    // Runs while the private data still exists, and only if the mouse is held, so that a MouseOut
    // is not reported twice.
    if (m_pPrivate->m_bHasMouse)
        MouseOut();
    // The parent hears of the deletion while this is still a complete graphic object;
    // HandleChildRequest passes the request to OnReqChildDeleting.
    RequestToParent(REQ_CHILD_DELETING, reinterpret_cast<long long>(this));
    // Publishes a message carrying this object, so it has to come before the private data is
    // deleted.
    CloseSpeechApplicationAssistant();
    if (m_pPrivate->m_pCursorStrategy != nullptr)
    {
        // The strategy is the cursor while this object is the habitat: put a
        // built-in shape back before the strategy goes.
        if (RequestToParent(REQ_IS_HABITAT, reinterpret_cast<long long>(this)) != 0)
        {
            if (UGraphObject* screen = GetScreen())
                if (UCursor* cursor = screen->GetCursor())
                    cursor->LoadStrategy(IDU_ARROW, 0);
        }
    }
    // Off the list of objects every move must reach.
    m_pPrivate->m_bHasMouse = false;
    m_pPrivate->m_bHitBeyondClip = false;
    UpdateEveryMoveEntry();
    // Last of the steps that need the private data; nothing after this line may call a method that
    // reads it.
    delete m_pPrivate;
    // What is left is a plain framework object, as IsGraphObject() answers
    // in its destructor.
    SetNodeKind(kGraphKind, false);
}

UGraphObject* UGraphObject::GraphParent() const
{
    // Null at the top of the drawn tree, even where a framework object that is not drawn sits
    // above, as it may over a screen.
    return AsGraph(const_cast<UGraphObject*>(this)->Parent());
}

// --- tree and z-order -----------------------------------------------------------

void UGraphObject::PopToTop()
{
    // The first sibling is the topmost one, so there is nothing to reorder or repaint.
    if (IsFirstSibling())
        return;
    if (!IsVisible())
    {
        UObject::PopToTop();
        return;
    }
    // A visible object is taken off the screen before the order changes and shown after it, so the
    // clipping is worked out for the new order. A hidden one just changes its place in the list.
    VisuallyHide();
    UObject::PopToTop();
    VisuallyShow();
}

void UGraphObject::PushToBottom()
{
    // Mirror of PopToTop: the last sibling is already at the bottom.
    if (IsLastSibling())
        return;
    if (!IsVisible())
    {
        UObject::PushToBottom();
        return;
    }
    VisuallyHide();
    UObject::PushToBottom();
    VisuallyShow();
}

void UGraphObject::ResetParent(UObjectData* newParent)
{
    // The new parent has to be in place first, because IsDisabled below climbs through the
    // ancestors. A null parent ends the work after detaching and leaves the focus index as it was.
    UObject::ResetParent(newParent);
    if (newParent == nullptr)
        return;
    auto* parent = static_cast<UObject*>(newParent);
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(parent ? (parent->IsGraphObject() || Id_Screen==GetId()) : true);
    // clang-format on
    if (parent->IsGraphObject() && m_pPrivate->m_bFocusEnable && !IsDisabled())
        SetFocusIndex(static_cast<UGraphObject*>(parent)->GetFocusChildNum());
}

void UGraphObject::HandleChildRequest(UChildMessage* request)
{
    // A handler that returns true has dealt with the request and keeps the standard cases below
    // from running.
    if (GetChildReqHandler(request))
        return;
    switch (request->Message)
    {
    // Answers with this object's own flag; a child's CanBeVisible relies on it.
    case REQ_PARENT_VISIBLE: request->Result = m_pPrivate->m_bVisible ? 1 : 0; break;
    case REQ_PARENT_DISABLED: request->Result = IsDisabled() ? 1 : 0; break;
    case REQ_TAB: OnReqTab(request); break;
    case REQ_SHIFT_TAB: OnReqShiftTab(request); break;
    case REQ_CAPTURE_FOCUS: OnReqCaptureFocus(request); break;
    case REQ_LEFT: OnReqLeft(request); break;
    case REQ_RIGHT: OnReqRight(request); break;
    case REQ_UP: OnReqUp(request); break;
    case REQ_DOWN: OnReqDown(request); break;
    case REQ_SET_FOCUS_CHILD: OnReqSetFocusChild(request); break;
    case REQ_ABANDON_FOCUS: OnReqAbandonFocus(request); break;
    case REQ_CHILD_DELETING: OnReqChildDeleting(request); break;
    default: UObject::HandleChildRequest(request); break;
    }
}

// --- hooks --------------------------------------------------------------------

void UGraphObject::SetUIBuilder(UUIBuilder* builder)
{
    // Deleting the builder held and keeping the same pointer would leave a
    // freed builder behind.
    if (builder == m_pPrivate->m_pUIBuilder)
        return;
    delete m_pPrivate->m_pUIBuilder;
    // The object now owns the builder and deletes it when another is set, so it must come from
    // new. Null just drops the one held.
    m_pPrivate->m_pUIBuilder = builder;
}

UUIBuilder* UGraphObject::GetUIBuilder() const
{
    return m_pPrivate->m_pUIBuilder;
}

void UGraphObject::SetUserDefUIDelegate(UAbstractUIDelegate* delegate)
{
    if (delegate == m_pPrivate->m_pUserDefUIDelegate)
        return;
    // Ownership works as for the builder. Setting null brings back the delegate that the manager
    // holds for the widget type.
    delete m_pPrivate->m_pUserDefUIDelegate;
    m_pPrivate->m_pUserDefUIDelegate = delegate;
}

void UGraphObject::SetUiStyle(UUIStyleType style)
{
    m_pPrivate->m_eUIStyleType = style;
}

bool UGraphObject::IsTransparent() const
{
    return m_pPrivate->m_bTransparent;
}

bool UGraphObject::IsDisabled() const
{
    if (!m_pPrivate->m_bUsable)
        return true;
    // One unusable ancestor disables the whole subtree, whatever the flag of the object itself
    // says.
    const UGraphObject* parent = GraphParent();
    return parent != nullptr && parent->IsDisabled();
}

UAbstractUIDelegate* UGraphObject::GetUIDelegate()
{
    // The object's own delegate wins over the one shared by type.
    if (m_pPrivate->m_pUserDefUIDelegate != nullptr)
        return m_pPrivate->m_pUserDefUIDelegate;
    return UUIManager::Instance()->GetWidgetUIDelegate(GetType());
}

void UGraphObject::Paint(UPainter* painter)
{
    if (UAbstractUIDelegate* delegate = GetUIDelegate())
        delegate->Paint(painter, this);
}

// --- screen lookups -------------------------------------------------------------

UGraphObject* UGraphObject::GetScreen()
{
    if (IsScreen())
        return this;
    // The answer is a pointer carried in an integer; an answer of 0 becomes null, which callers
    // must expect while the object is not under a screen.
    return reinterpret_cast<UGraphObject*>(RequestToParent(REQ_WHICH_SCREEN, 0));
}

UOutputDevice* UGraphObject::GetDevice()
{
    // A screen gets itself from GetScreen. The test against this keeps the base body from calling
    // itself without end on a screen, and the same test recurs in the lookups below.
    UGraphObject* screen = GetScreen();
    return screen != nullptr && screen != this ? screen->GetDevice() : nullptr;
}

URegion* UGraphObject::GetScreenRegion()
{
    UGraphObject* screen = GetScreen();
    return screen != nullptr && screen != this ? screen->GetScreenRegion() : nullptr;
}

UGraphObject* UGraphObject::GetHabitat()
{
    UGraphObject* screen = GetScreen();
    return screen != nullptr && screen != this ? screen->GetHabitat() : nullptr;
}

void UGraphObject::SetHabitat(UGraphObject* habitat)
{
    UGraphObject* p_screen = GetScreen();
    // clang-format off
    ZUF_ASSERT(p_screen!=NULL);
    // clang-format on
    if (p_screen == nullptr || p_screen == this)
        return;
    // The mouse leaves this object for none: give the cursor a blank shape.
    if (habitat == nullptr && p_screen->GetHabitat() == this)
        if (UCursor* cursor = p_screen->GetCursor())
            cursor->LoadStrategy(IDU_BLANK, 0);
    // The screen keeps the habitat, so the call is passed on; a blank cursor has been loaded above
    // if this object was the habitat and none follows.
    p_screen->SetHabitat(habitat);
}

UCursor* UGraphObject::GetCursor()
{
    UGraphObject* p_screen = GetScreen();
    // clang-format off
    ZUF_ASSERT(p_screen!=NULL);
    // clang-format on
    return p_screen != nullptr && p_screen != this ? p_screen->GetCursor() : nullptr;
}

UPatternManager* UGraphObject::GetPatternManager()
{
    UGraphObject* p_screen = GetScreen();
    // clang-format off
    ZUF_ASSERT(p_screen!=NULL);
    // clang-format on
    return p_screen != nullptr && p_screen != this ? p_screen->GetPatternManager() : nullptr;
}

bool UGraphObject::RepaintSystem()
{
    UGraphObject* screen = GetScreen();
    return screen != nullptr && screen != this && screen->RepaintSystem();
}

void UGraphObject::ForcibleRepaintSystem()
{
    UGraphObject* p_screen = GetScreen();
    // clang-format off
    ZUF_ASSERT(NULL!=p_screen);
    // clang-format on
    if (p_screen != nullptr && p_screen != this)
        p_screen->ForcibleRepaintSystem();
}

// --- position and size ------------------------------------------------------------

UPoint* UGraphObject::GetPosi()
{
    return &m_pPrivate->m_Posi;
}

void UGraphObject::InitPosi(short x, short y)
{
    // Stores the coordinates as given: no parent offset is added, no child is moved and nothing is
    // repainted, unlike in SetPosi.
    m_pPrivate->m_Posi.SetPoint(x, y);
}

void UGraphObject::GetRelativePosi(UPoint& out) const
{
    out = m_pPrivate->m_Posi;
    // Undoes the absolute storage: 130 under a parent at 100 gives 30. Without a graphic parent
    // the absolute position is the answer.
    if (const UGraphObject* parent = GraphParent())
        out = out - parent->m_pPrivate->m_Posi;
}

void UGraphObject::SetPosi(short x, short y)
{
    if (const UGraphObject* parent = GraphParent())
    {
        // From relative to absolute: x 30 under a parent at 100 becomes 130. If the object is now
        // at 110, MoveBy gets 20.
        x = static_cast<short>(x + parent->m_pPrivate->m_Posi.GetX());
        y = static_cast<short>(y + parent->m_pPrivate->m_Posi.GetY());
    }
    const UPoint& now = m_pPrivate->m_Posi;
    if (now.GetX() == x && now.GetY() == y)
        return;
    MoveBy(UPoint(static_cast<int16_t>(x - now.GetX()), static_cast<int16_t>(y - now.GetY())));
}

void UGraphObject::SetPosiX(short x)
{
    // Converts as SetPosi does but moves along one axis, leaving the other coordinate alone.
    if (const UGraphObject* parent = GraphParent())
        x = static_cast<short>(x + parent->m_pPrivate->m_Posi.GetX());
    if (x != m_pPrivate->m_Posi.GetX())
        MoveX(static_cast<short>(x - m_pPrivate->m_Posi.GetX()));
}

void UGraphObject::SetPosiY(short y)
{
    if (const UGraphObject* parent = GraphParent())
        y = static_cast<short>(y + parent->m_pPrivate->m_Posi.GetY());
    if (y != m_pPrivate->m_Posi.GetY())
        MoveY(static_cast<short>(y - m_pPrivate->m_Posi.GetY()));
}

void UGraphObject::MoveX(short dx)
{
    MoveBy(UPoint(dx, 0));
}

void UGraphObject::MoveY(short dy)
{
    MoveBy(UPoint(0, dy));
}

void UGraphObject::doMoveBy(UObjectData* child, void* data)
{
    // The data pointer is the offset that MoveBy hands to ForEach.
    if (UGraphObject* graph = AsGraph(child))
        graph->MoveBy(*static_cast<const UPoint*>(data));
}

void UGraphObject::MoveBy(const UPoint& d)
{
    if (d.GetX() == 0 && d.GetY() == 0)
        return;
    const bool shown = IsVisible();
    // Must happen before the offset, while the regions still describe the old place.
    if (shown)
        VisuallyHide();
    m_pPrivate->m_Posi.Offset(d.GetX(), d.GetY());
    // The bound rectangle is absolute too and has to travel with the position. The shape, clip and
    // cover are not shifted here.
    m_pPrivate->m_BoundRect.Offset(d.GetX(), d.GetY());
    UPoint offset = d;
    // Children also store absolute positions, so each graphic child gets the same offset and
    // passes it on to its own. The local copy is there because ForEach takes a pointer to
    // non-const data.
    ForEach(&doMoveBy, &offset);
    if (shown)
        VisuallyShow();
}

void UGraphObject::doRelayout(UObjectData* child, void*)
{
    if (UGraphObject* graph = AsGraph(child))
        graph->Relayout();
}

void UGraphObject::Relayout()
{
    // Changes nothing on this object itself; the call is just passed down to the graphic children.
    ForEach(&doRelayout, nullptr);
}

short UGraphObject::GetWidth() const
{
    return static_cast<short>(m_pPrivate->m_BoundRect.Width());
}

short UGraphObject::GetHeight() const
{
    return static_cast<short>(m_pPrivate->m_BoundRect.Height());
}

void UGraphObject::SetWidth(short w)
{
    // An unchanged width ends here, so OnSizeChanged is not called for it.
    if (w == GetWidth())
        return;
    URect& r = m_pPrivate->m_BoundRect;
    const bool shown = IsVisible();
    if (shown)
        VisuallyHide();
    // The left edge stays and the right one moves: left 10 with width 40 puts right at 50.
    r.SetRect(r.Left(), r.Top(), r.Left() + w, r.Bottom());
    if (shown)
        VisuallyShow();
    // Called for hidden objects as well, and for visible ones after they have been shown with the
    // new size.
    OnSizeChanged();
}

void UGraphObject::SetHeight(short h)
{
    if (h == GetHeight())
        return;
    URect& r = m_pPrivate->m_BoundRect;
    const bool shown = IsVisible();
    if (shown)
        VisuallyHide();
    // The top edge stays: top 20 with height 30 puts bottom at 50.
    r.SetRect(r.Left(), r.Top(), r.Right(), r.Top() + h);
    if (shown)
        VisuallyShow();
    OnSizeChanged();
}

const URect& UGraphObject::GetBoundRect() const
{
    return m_pPrivate->m_BoundRect;
}

void UGraphObject::SetBoundRect(const URect& rect)
{
    // Stores the rectangle and no more. A caller that changes a visible object does the hiding and
    // showing around it, as SetWidth does, and OnSizeChanged is not called.
    m_pPrivate->m_BoundRect = rect;
}

const URect& UGraphObject::GetShapeRect() const
{
    return m_pPrivate->m_ShapeRect;
}

void UGraphObject::SetShapeRect(const URect& rect)
{
    m_pPrivate->m_ShapeRect = rect;
}

const URegion& UGraphObject::GetClipRegion() const
{
    return m_pPrivate->m_ClipRegion;
}

void UGraphObject::SetClipRegion(const URegion& region)
{
    m_pPrivate->m_ClipRegion = region;
}

const URegion& UGraphObject::GetCoverRegion() const
{
    return m_pPrivate->m_CoverRegion;
}

URegion& UGraphObject::GetCoverRegionImp()
{
    // The caller may change the cover after this returns: the box is
    // unknown until the clipping code takes it again.
    m_CoverBox.SetRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    return m_pPrivate->m_CoverRegion;
}

void UGraphObject::SetCoverRegion(const URegion& region)
{
    m_pPrivate->m_CoverRegion = region;
    // The final region is known here, so the box is taken at once rather than left open as in
    // GetCoverRegionImp.
    KeepCoverBox();
}

URegion& UGraphObject::GetClipRegionImp()
{
    return m_pPrivate->m_ClipRegion;
}

URect& UGraphObject::GetShapeRectImp()
{
    return m_pPrivate->m_ShapeRect;
}

URect& UGraphObject::GetBoundRectImp()
{
    return m_pPrivate->m_BoundRect;
}

// --- show and hide ------------------------------------------------------------------

bool UGraphObject::IsVisible() const
{
    return m_pPrivate->m_bVisible;
}

void UGraphObject::SetVisible(bool visible)
{
    // Records the state only; clipping and repainting belong to VisuallyShow and VisuallyHide.
    m_pPrivate->m_bVisible = visible;
    if (!visible)
        return;
    // Asked here, where the object is built whole, rather than on every move.
    m_pPrivate->m_bHitBeyondClip = HitTestBeyondClipRegion();
    UpdateEveryMoveEntry();
}

bool UGraphObject::GetCanBeVisible() const
{
    return m_pPrivate->m_bCanBeVisible;
}

void UGraphObject::SetCanBeVisible(bool can)
{
    m_pPrivate->m_bCanBeVisible = can;
}

void UGraphObject::SetTransparent(bool transparent)
{
    m_pPrivate->m_bTransparent = transparent;
}

void UGraphObject::SetUsable(bool usable)
{
    m_pPrivate->m_bUsable = usable;
}

bool UGraphObject::CanBeVisible()
{
    // The object's own permission is not enough: the parent must be visible at this moment. So
    // parents have to be shown before their children.
    return m_pPrivate->m_bCanBeVisible && RequestToParent(REQ_PARENT_VISIBLE, 0) != 0;
}

bool UGraphObject::IsVisuallyVisible()
{
    if (!IsVisible())
        return false;
    // Some exposed area of its own settles the question. Otherwise one descendant that shows is
    // enough, and the search stops at the first one found.
    if (!GetExposedRegion().IsEmpty())
        return true;
    return FirstThat(&CheckItemVisuallyVisible, nullptr) != nullptr;
}

bool UGraphObject::CheckItemVisuallyVisible(UObjectData* item, void*)
{
    UGraphObject* graph = AsGraph(item);
    return graph != nullptr && graph->IsVisuallyVisible();
}

void UGraphObject::Show()
{
    VisuallyShow();
}

void UGraphObject::VisuallyShow()
{
    // Showing a visible object again does nothing, nor does showing one whose parent is hidden.
    if (!CanBeVisible() || IsVisible())
        return;
    StandardClip();
    // A leaf that nothing covers marks its own exposed region in place; a
    // subtree, or a leaf under something, marks all that it changes.
    URegion changed;
    if (ChangedArea(changed))
        MarkSysDirtyRegion(&changed);
    else
        MarkSysDirtyRegion(LeafExposedRegion());
    // The object may have appeared under a resting mouse. If it can take the mouse at the cursor's
    // position, the mouse is allotted anew without waiting for a move.
    if (UGraphObject* screen = GetScreen())
        if (screen != this)
            if (UCursor* cursor = screen->GetCursor())
                if (CanReceiveMouseMove(cursor->GetPosiX(), cursor->GetPosiY()))
                    ReAllocateMouse();
}

void UGraphObject::Hide()
{
    if (IsVisible())
        VisuallyHide();
}

void UGraphObject::doHide(UObjectData* child, void*)
{
    // Hide skips children that are already hidden.
    if (UGraphObject* graph = AsGraph(child))
        graph->Hide();
}

void UGraphObject::doParentHide(UObjectData* child, void*)
{
    if (UGraphObject* graph = AsGraph(child))
        graph->ParentHide();
}

// --- focus and mouse hooks ---------------------------------------------------------------

void UGraphObject::AdjustCaptureMousePriority(int pri)
{
    // Both ends of the range are allowed; the value is stored as given and not clamped.
    ZUF_ASSERT(pri >= PRIORITY_LOWEST && pri <= PRIORITY_HIGHEST);
    m_pPrivate->m_nCaptureMousePriority = pri;
}

int UGraphObject::CaptureMousePriority() const
{
    return m_pPrivate->m_nCaptureMousePriority;
}

UString UGraphObject::GetWidgetType()
{
    // The base has no widget type of its own, so arriving here is reported by the assertion; the
    // name returned is a fallback.
    ZUF_ASSERT(false);
    return UString("UGraphObject");
}

// --- cursor -------------------------------------------------------------------------------

void UGraphObject::ToggleCursor()
{
    UCursor* cursor = GetCursor();
    if (cursor == nullptr)
        return;
    UGraphObjectPrivate& d = *m_pPrivate;
    // The order of the tests is the precedence: a disabled object shows the arrow whatever was
    // set, then come the bitmap, the strategy and last the built-in shapes.
    if (IsDisabled())
        cursor->LoadStrategy(IDU_ARROW, 0);
    else if (d.m_eCursorSource == 16)
    {
        // Source 16 is what the bitmap overload of SetCursorType sets. With no bitmap the cursor
        // keeps its present shape.
        ZUF_ASSERT(m_pPrivate->m_pCursorResourceBitmap);
        if (d.m_pCursorResourceBitmap != nullptr)
            cursor->LoadStrategy(d.m_pCursorResourceBitmap, 0);
    }
    else if (d.m_eCursorSource == IDU_USER_DEF)
    {
        ZUF_ASSERT(m_pPrivate->m_pCursorStrategy);
        if (d.m_pCursorStrategy != nullptr)
            cursor->LoadStrategy(d.m_pCursorStrategy);
    }
    else if (d.m_eCursorType == 16 || d.m_eCursorType == IDU_USER_DEF)
        cursor->LoadStrategy(IDU_ARROW, 0);
    else
        cursor->LoadStrategy(d.m_eCursorType, 0);
    // Left comes first, then right, and either may be null. The array lives on the stack, so a
    // receiver must not keep its address after the call.
    const char* flags[2] = {d.m_pLeftKeyFlag, d.m_pRightKeyFlag};
    PublishMessage(PUB_MOUSE_KEY_FLAGS, 0, reinterpret_cast<long long>(flags));
}

CursorList UGraphObject::GetCursorType() const
{
    return m_pPrivate->m_eCursorType;
}

int UGraphObject::GetCursorSource() const
{
    return m_pPrivate->m_eCursorSource;
}

void UGraphObject::SetCursorType(CursorList type)
{
    m_pPrivate->m_eCursorType = type;
    // With source and type equal, ToggleCursor ends in one of its built-in branches for the
    // ordinary shapes.
    m_pPrivate->m_eCursorSource = type;
    // The screen's cursor is touched only while the mouse is on this object; otherwise the choice
    // is just stored.
    if (m_pPrivate->m_bHasMouse)
        ToggleCursor();
}

void UGraphObject::SetCursorType(const short* bitmap)
{
    m_pPrivate->m_eCursorType = IDU_USER_DEF;
    // Bitmaps and strategies both report a user-defined type; the source tells them apart. The
    // bitmap is not copied, so it must stay valid for as long as it is set.
    m_pPrivate->m_eCursorSource = 16;
    m_pPrivate->m_pCursorResourceBitmap = bitmap;
    if (m_pPrivate->m_bHasMouse)
        ToggleCursor();
}

void UGraphObject::SetCursorType(UCursorStrategy* strategy)
{
    // A null strategy would leave the object with a strategy source and no
    // strategy: keep the cursor it has.
    ZUF_ASSERT(strategy);
    if (strategy == nullptr || strategy == m_pPrivate->m_pCursorStrategy)
        return;
    // The object owns its strategy. The old one is remembered here and deleted at the end, after
    // the cursor has had its chance to switch.
    UCursorStrategy* previous = m_pPrivate->m_pCursorStrategy;
    m_pPrivate->m_pCursorStrategy = strategy;
    // The strategy learns its owner before its type is asked for and before the cursor can load
    // it.
    strategy->OwnerChanged(this);
    m_pPrivate->m_eCursorType = strategy->GetType();
    m_pPrivate->m_eCursorSource = IDU_USER_DEF;
    if (m_pPrivate->m_bHasMouse)
        ToggleCursor();
    // The cursor may still draw with the old strategy until the switch.
    delete previous;
}

void UGraphObject::SetMouseKeyFlags(const char* left, const char* right)
{
    delete[] m_pPrivate->m_pLeftKeyFlag;
    delete[] m_pPrivate->m_pRightKeyFlag;
    // Copies are kept, so the caller's texts may go away afterwards. Null clears a flag.
    m_pPrivate->m_pLeftKeyFlag = CopyText(left);
    m_pPrivate->m_pRightKeyFlag = CopyText(right);
    if (m_pPrivate->m_bHasMouse)
        ToggleCursor();
}

const char* UGraphObject::GetLeftKeyFlag() const
{
    // The text belongs to this object and is valid until the next SetMouseKeyFlags.
    return m_pPrivate->m_pLeftKeyFlag;
}

const char* UGraphObject::GetRightKeyFlag() const
{
    return m_pPrivate->m_pRightKeyFlag;
}

UUIStyleType UGraphObject::GetUIStyleType() const
{
    return m_pPrivate->m_eUIStyleType;
}

void UGraphObject::SetGraphObjectName(const UString& name)
{
    m_pPrivate->m_GraphObjectName = name;
}

const UString& UGraphObject::GetGraphObjectName() const
{
    return m_pPrivate->m_GraphObjectName;
}

// --- edit mode --------------------------------------------------------------------------------

bool UGraphObject::CanEnterEditMode()
{
    // The parent decides, with this object passed along so that it knows which child asks; 0
    // refuses.
    return RequestToParent(REQ_CAN_ENTER_EDIT, reinterpret_cast<long long>(this)) != 0;
}

void UGraphObject::EnterEditMode()
{
    if (m_pPrivate->m_bEditable && !m_pPrivate->m_bEditing && CanEnterEditMode())
    {
        // The hook runs before the flag is set, so IsEditing still answers false inside it.
        OnEnterEditMode();
        m_pPrivate->m_bEditing = true;
    }
}

void UGraphObject::ExitEditMode()
{
    if (m_pPrivate->m_bEditable && m_pPrivate->m_bEditing)
    {
        // The flag is cleared before the hook, so IsEditing answers false inside OnExitEditMode as
        // well.
        m_pPrivate->m_bEditing = false;
        OnExitEditMode();
    }
}

void UGraphObject::SetEditable(bool editable)
{
    m_pPrivate->m_bEditable = editable;
}

bool UGraphObject::IsEditable() const
{
    return m_pPrivate->m_bEditable;
}

bool UGraphObject::IsEditing() const
{
    return m_pPrivate->m_bEditing;
}

void UGraphObject::SetEditing(bool editing)
{
    // Sets the flag alone: neither the parent nor the enter and exit hooks are called.
    m_pPrivate->m_bEditing = editing;
}

// --- drag and drop --------------------------------------------------------------------------------

bool UGraphObject::GetAcceptDrops() const
{
    return m_pPrivate->m_bAcceptDrops;
}

void UGraphObject::SetAcceptDrops(bool accept)
{
    m_pPrivate->m_bAcceptDrops = accept;
}

long long UGraphObject::ForwardDrag(int request, short wParam, long long lParam)
{
    // The base takes no drag itself: every drag event below goes up to the parent through this one
    // place.
    return RequestToParent(request, wParam, lParam);
}

void UGraphObject::DragEnter(UDragDropData* data, const UPoint& point)
{
    // The pair is a local whose address goes into the request, so a handler has to copy what it
    // wants to keep.
    UDragDropDataAndPosi both{data, point};
    ForwardDrag(REQ_DRAG_ENTER, 0, reinterpret_cast<long long>(&both));
}

void UGraphObject::DragMove(UDragDropData* data, const UPoint& point)
{
    UDragDropDataAndPosi both{data, point};
    ForwardDrag(REQ_DRAG_MOVE, 0, reinterpret_cast<long long>(&both));
}

void UGraphObject::DragLeave(UDragDropData* data)
{
    ForwardDrag(REQ_DRAG_LEAVE, 0, reinterpret_cast<long long>(data));
}

void UGraphObject::DragDrops(UDragDropData* data, UDropResult result)
{
    // This overload reports a result that is already known, carried in the short argument; the one
    // below delivers a drop at a point and asks for the result.
    ForwardDrag(REQ_DRAG_DROPPED, static_cast<short>(result), reinterpret_cast<long long>(data));
}

UDropResult UGraphObject::DragDrops(UDragDropData* data, const UPoint& point)
{
    UDragDropDataAndPosi both{data, point};
    const long long answer = ForwardDrag(REQ_DROP, 0, reinterpret_cast<long long>(&both));
    // Zero or a negative answer means nobody took the drop. A positive one is cast as it stands.
    return answer > 0 ? static_cast<UDropResult>(answer) : DROP_IGNORED;
}

ULocatedStatus UGraphObject::GetLocatedStatus(UDragData* data)
{
    // Without data the stored status is reduced to two values: anything other than LOCATED_TARGET
    // comes back as LOCATED_NONE. The const overload returns the stored status unreduced.
    if (data == nullptr)
        return m_pPrivate->m_eLocatedStatus == LOCATED_TARGET ? LOCATED_TARGET : LOCATED_NONE;
    // Kind 1 makes any object a target; for other kinds the data must name this very object.
    return data->kind == 1 || data->object == this ? LOCATED_TARGET : LOCATED_NONE;
}

ULocatedStatus UGraphObject::GetLocatedStatus() const
{
    return m_pPrivate->m_eLocatedStatus;
}

void UGraphObject::SetLocatedStatus(ULocatedStatus status)
{
    m_pPrivate->m_eLocatedStatus = status;
}

// --- small hooks -------------------------------------------------------------------------------

void UGraphObject::SetUILog(const char* name)
{
    m_pPrivate->m_OperationLogName = UString(name);
}

void UGraphObject::LogUI(const char* action)
{
    // Logging is opt-in: until SetUILog has given a name, actions go unrecorded.
    if (m_pPrivate->m_OperationLogName.IsEmpty())
        return;
    UGuiLogger::LogUI(action, m_pPrivate->m_OperationLogName.CStr());
}

UString UGraphObject::GetUILog() const
{
    return m_pPrivate->m_OperationLogName;
}

void UGraphObject::GestureResBeCaptured(UGraphObject*)
{
    // Just drops the flag; who captured the gesture makes no difference here.
    m_pPrivate->m_bHasGesture = false;
}

bool UGraphObject::HasGesture() const
{
    return m_pPrivate->m_bHasGesture;
}

void UGraphObject::SetHasGesture(bool has)
{
    m_pPrivate->m_bHasGesture = has;
}

// --- speech assistant ---------------------------------------------------------------------------

void UGraphObject::SetSpeechApplicationAssistant(UAbstractSpeechApplicationAssistant* assistant)
{
    // Setting the assistant already held must do nothing, as the next step would delete it and
    // then store the dead pointer.
    if (assistant == m_pPrivate->m_pSpeechAssistant)
        return;
    // Replacing an assistant publishes no message, unlike closing it.
    delete m_pPrivate->m_pSpeechAssistant;
    m_pPrivate->m_pSpeechAssistant = assistant;
}

UAbstractSpeechApplicationAssistant* UGraphObject::GetSpeechApplicationAssistant() const
{
    return m_pPrivate->m_pSpeechAssistant;
}

void UGraphObject::CloseSpeechApplicationAssistant()
{
    if (m_pPrivate->m_pSpeechAssistant == nullptr)
        return;
    // Published before the deletion, so a receiver can still reach the assistant through the
    // object it is given.
    PublishMessage(PUB_SPEECH_ASSISTANT, 0, reinterpret_cast<long long>(this));
    delete m_pPrivate->m_pSpeechAssistant;
    // Makes a second close harmless: the destructor closes too, even if the assistant has already
    // been closed.
    m_pPrivate->m_pSpeechAssistant = nullptr;
}

void UGraphObject::RefreshCommandWordList()
{
    // Sends the same message as closing does, but the assistant stays in place afterwards. Without
    // one nothing is published.
    if (m_pPrivate->m_pSpeechAssistant != nullptr)
        PublishMessage(PUB_SPEECH_ASSISTANT, 0, reinterpret_cast<long long>(this));
}
