/*
 * Gives widgets their common behaviour on top of URectView: enabling, paint state, skin images,
 * borders, clipping, tips and links to other widgets. Much of the state sits in m_pPrivate, which
 * lives from the constructor to the destructor. A background colour or storage question that a
 * widget can't settle goes to its parent, whose HandleChildRequest may pass it further up. The
 * paint state from GetWidgetState picks the skin image, and that image also shapes the clip region
 * when no clip image is set. A lead and its followers point at each other, so both sides have to
 * be changed together.
 */
#include "UWidget.h"

#include "UAbstractBorderCreateStrategy.h"
#include "UAbstractUIDelegate.h"
#include "UBorderInContextCreateStrategy.h"
#include "UBorderOutContextCreateStrategy.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFollowWidgetDisplayData.h"
#include "UGestureInfo.h"
#include "UGuiLogger.h"
#include "UImageRectGenerator.h"
#include "UMultiText.h"
#include "UObjectVisitor.h"
#include "UPainter.h"
#include "UWidgetDisableVisitor.h"
#include "UWidgetEnableVisitor.h"
#include "UWidgetPrivate.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
// The names of the paint states, by value.
constexpr const char* kStateNames[UWidget::STATE_MAX + 1] = {
    "STATE_NORMAL",          "STATE_DISABLE",          "STATE_FLOAT",          "STATE_SINK",
    "STATE_ACTIVE",          "STATE_READONLY",         "STATE_REQUESTED",      "STATE_SELECTED",
    "STATE_NORMAL_SELECTED", "STATE_SINK_SELECTED",    "STATE_FLOAT_SELECTED", "STATE_DISABLE_SELECTED",
    "STATE_FOCUS_SELECTED",  "STATE_FOCUS_UNSELECTED", "STATE_EDIT",           "STATE_STORAGE_NORMAL",
    "STATE_STORAGE_DISABLE", "STATE_STORAGE_FLOAT",    "STATE_MAX",
};

// The parent hears of a tip window appearing (1) or going (0).
constexpr int kReqTipShown = 0x1002041;
} // namespace

// --- caption extent cache ----------------------------------------------------------

UWidget::UCaptionDim::UCaptionDim(UWidget* target) : mTarget(target) {}

// Measures the caption once and keeps the result while mValid holds. It returns false without a
// target or a font, and Width and Height then give 0.
bool UWidget::UCaptionDim::Measure()
{
    ZUF_ASSERT(mTarget);
    if (mTarget == nullptr)
        return false;
    ZUF_ASSERT(mTarget->GetTextFont());
    UFontDescriptor* font = mTarget->GetTextFont();
    // Tested before the cache, so a widget that has lost its font gives 0 and not its old size.
    if (font == nullptr)
        return false;
    if (!mValid)
    {
        const UFontGlyphDim dim = font->GetStringDim(mTarget->GetCaption(), mTarget->GetCapBufSize());
        mWidth = dim.width;
        mHeight = dim.height;
        mValid = true;
    }
    return true;
}

int UWidget::UCaptionDim::Width()
{
    return Measure() ? mWidth : 0;
}

int UWidget::UCaptionDim::Height()
{
    return Measure() ? mHeight : 0;
}

// --- construction ------------------------------------------------------------------

UWidget::UWidget(UObject* parent, int id, short x, short y, short width, short height)
    : URectView(parent, id, x, y, width, height), m_pPrivate(new UWidgetPrivate(this)), m_bNeedHideLog(false)
{
}

// The tip and the follower links are undone first, because both need m_pPrivate.
UWidget::~UWidget()
{
    HideTip();
    UWidgetPrivate& d = *m_pPrivate;
    // Followers must not keep pointing at a dead lead, nor a lead at a dead
    // follower.
    if (d.m_pLeadDisplayWidget != nullptr)
        d.m_pLeadDisplayWidget->DeleteFollowDisplayWidget(this);
    // Cleared directly: DeleteFollowDisplayWidget would erase from the list being walked here.
    for (UWidget* follower : d.m_FollowDisplayWidgets)
        follower->m_pPrivate->m_pLeadDisplayWidget = nullptr;
    d.m_FollowDisplayWidgets.clear();
    delete d.m_pBorderCreateStrategy;
    d.m_pBorderCreateStrategy = nullptr;
    delete m_pPrivate;
    m_pPrivate = nullptr;
}

void UWidget::Repaint()
{
    InvalidateRegion(nullptr);
}

void UWidget::Accept(UObjectVisitor& visitor)
{
    visitor.VisitUWidget(this);
    URectView::Accept(visitor);
}

// Callback for ForEach. The pointer serves as a flag and is not read through.
void UWidget::SetEnableChild(UObjectData& child, void* enable)
{
    auto& object = static_cast<UObject&>(child);
    if (enable != nullptr)
    {
        UWidgetEnableVisitor visitor;
        object.Accept(visitor);
    }
    else
    {
        UWidgetDisableVisitor visitor;
        object.Accept(visitor);
    }
}

// Touches this widget and its children only if the value changes, but passes the value on to the
// buddy in either case.
void UWidget::SetEnable(bool enable)
{
    UWidgetPrivate& d = *m_pPrivate;
    if (enable != IsUsable())
    {
        SetUsable(enable);
        if (!enable)
        {
            // A disabled widget must not hold the focus or the mouse: an active focus is handed
            // back, otherwise it is abandoned.
            if (IsFocusActive())
                DeliverFocusBackward();
            else
                AbandonFocus();
            if (GetHasMouse())
                MouseOut();
        }
        Repaint();
        // Any non-null pointer means enable.
        ForEach([](UObjectData* child, void* on) { SetEnableChild(*child, on); }, enable ? this : nullptr);
    }
    UWidget* buddy = d.m_pBuddyWidget;
    if (buddy == nullptr)
        return;
    // Stops the echo between two buddies. The buddy's SetEnable comes back to this widget, finds
    // it notified and goes no further; without the mark the two would call each other without end.
    d.m_bNotified = true;
    if (!buddy->IsNotified())
        buddy->SetEnable(enable);
    d.m_bNotified = false;
}

// Takes the tip down first, and once hidden gives up the focus. The parent is then told by
// REQ_CHILD_DELETING with this widget's address, although nothing is deleted here.
void UWidget::Hide()
{
    HideTip();
    URectView::Hide();
    DeliverFocusBackward();
    RequestToParent(REQ_CHILD_DELETING, reinterpret_cast<long long>(this));
}

void UWidget::LogUI(const char* action)
{
    // A name from GetUILog wins. The caption is the fallback and goes through GetLogCaption, which
    // can mask it.
    const UString name = GetUILog();
    if (!name.IsEmpty())
    {
        UGuiLogger::LogUI(action, name.CStr());
        return;
    }
    const UString caption = GetLogCaption();
    UGuiLogger::LogUI(action, caption.CStr());
}

void UWidget::HideTip()
{
    UWidgetPrivate& d = *m_pPrivate;
    if (UMultiText* tip = d.m_pTipBar)
    {
        // Let go of first, so that a parent hiding the tip again from its
        // answer finds none and does not ask again.
        d.m_pTipBar = nullptr;
        RequestToParent(kReqTipShown, 0);
        delete tip;
    }
    // Done without a tip bar too, as is the reset of the tick count.
    HideMouseHabitatCaption();
    d.m_nTickTimes = 0;
}

void UWidget::SetAreaView(UAutoSizeArea*)
{
    // Only widgets that lay out an area take one.
    ZUF_ASSERT(0);
}

bool UWidget::IsLeafWidget()
{
    return m_pPrivate->m_bIsLeafWidget;
}

// --- requests ----------------------------------------------------------------------

void UWidget::HandleChildRequest(UChildMessage* request)
{
    // In the three cases named here GetChildReqHandler has the first say: when it returns true,
    // this widget adds nothing to the request.
    switch (request->Message)
    {
    case REQ_BACKGROUND_COLOR:
        if (GetChildReqHandler(request))
            return;
        request->Result = GetBgColor();
        break;
    case REQ_REVERSE_COLOR_STORAGE:
        if (GetChildReqHandler(request))
            return;
        // A widget without the flag answers 0 and ends the climb, whatever its ancestors would
        // say; with the flag the parent decides.
        request->Result = m_pPrivate->m_bNeedReverseColorStorage ? RequestToParent(REQ_REVERSE_COLOR_STORAGE, 0) : 0;
        break;
    case REQ_GESTURE:
    {
        if (GetChildReqHandler(request))
            return;
        // LParam carries the address of the gesture data as an integer. Null goes on to the base
        // class.
        auto* info = reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(request->LParam));
        // A widget dragged by pan moves by the pans its children pass on.
        if (m_pPrivate->m_bMovedByPanGesture && info != nullptr && (info->Flags & 0x4) != 0)
        {
            MoveByPan(info);
            return;
        }
        URectView::HandleChildRequest(request);
        break;
    }
    default: URectView::HandleChildRequest(request); break;
    }
}

unsigned UWidget::GetBgColor()
{
    // An opaque widget with a delegate settles the colour here. Otherwise the parent is asked, and
    // a parent that is a UWidget comes back to this method for itself, so the question climbs
    // until a widget can answer.
    if (!GetTransparentToParent())
    {
        if (UAbstractUIDelegate* delegate = GetUIDelegate())
            return delegate->GetBkGroundColor(this);
    }
    return static_cast<unsigned>(RequestToParent(REQ_BACKGROUND_COLOR, 0));
}

bool UWidget::NeedReverseColorStoreage()
{
    // With the own flag off, the tree is not walked at all.
    return m_pPrivate->m_bNeedReverseColorStorage && RequestToParent(REQ_REVERSE_COLOR_STORAGE, 0) != 0;
}

// --- clipping ----------------------------------------------------------------------

void UWidget::GenerateClipRegion()
{
    // The image shapes the region only in the image-paste style and with a name that isn't empty.
    // If Generate returns false, the base class computes the region instead.
    UAbstractUIDelegate* delegate = GetUIDelegate();
    if (delegate != nullptr && delegate->IsImgPasteUiStyle())
    {
        const char* name = GetClipImgName();
        if (name != nullptr && *name != '\0')
        {
            // One generator serves every widget; it is re-initialised for
            // each computation on the GUI thread.
            static UImageRectGenerator generator;
            generator.Init(name);
            if (generator.Generate(GetBoundRect(), GetClipRegionImp(), GetCoverRegionImp()))
                return;
        }
    }
    URectView::GenerateClipRegion();
}

// --- paint state -------------------------------------------------------------------

UWidget::UWidgetState UWidget::GetWidgetState(const UString& name)
{
    // STATE_MAX itself is not searched, so it can stand for an unknown name. SetPasteImgName in
    // turn takes it as every state.
    for (int i = 0; i < STATE_MAX; ++i)
    {
        if (name == kStateNames[i])
            return static_cast<UWidgetState>(i);
    }
    return STATE_MAX;
}

UWidget::UWidgetState UWidget::GetWidgetState()
{
    // A highlight counts like the mouse being over the widget, so SetHeightLight(true) alone turns
    // STATE_NORMAL into STATE_FLOAT.
    const bool over = GetHasMouse() || m_pPrivate->m_bHighlight;
    // The run mode first: it is a field, the storage question walks up the
    // tree, and painting asks for the state on every repaint.
    if (UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed && NeedReverseColorStoreage())
    {
        // Storage has no sunk state: a sunk widget shows as float or normal here.
        if (IsDisabled())
            return STATE_STORAGE_DISABLE;
        return over ? STATE_STORAGE_FLOAT : STATE_STORAGE_NORMAL;
    }
    // The order ranks the states: disabled beats sunk, and sunk beats float. A widget pressed
    // under the mouse is therefore STATE_SINK.
    if (IsDisabled())
        return STATE_DISABLE;
    if (IsSink())
        return STATE_SINK;
    return over ? STATE_FLOAT : STATE_NORMAL;
}

const char* UWidget::GetWidgetStateName(int state)
{
    // Keeps the index inside the table: -1 gives the name of STATE_MAX, as does any number too
    // large.
    if (state < 0 || state >= STATE_MAX)
        return kStateNames[STATE_MAX];
    return kStateNames[state];
}

void UWidget::SetHeightLight(bool on)
{
    // An unchanged value causes no repaint.
    if (m_pPrivate->m_bHighlight == on)
        return;
    m_pPrivate->m_bHighlight = on;
    Repaint();
}

bool UWidget::GetHeightLight() const
{
    return m_pPrivate->m_bHighlight;
}

// --- skin images -------------------------------------------------------------------

void UWidget::SetPasteImgName(const char* name, UWidgetState state)
{
    // STATE_MAX puts the name into every slot. Neither this path nor the one for a single state
    // asks for a repaint.
    if (state == STATE_MAX)
    {
        for (char*& slot : m_pPrivate->m_pPasteImgNames)
            UWidgetPrivate::ReplaceString(slot, name);
        return;
    }
    ZUF_ASSERT(state >= 0 && state < STATE_MAX);
    if (state < 0 || state >= STATE_MAX)
        return;
    UWidgetPrivate::ReplaceString(m_pPrivate->m_pPasteImgNames[state], name);
}

const char* UWidget::GetOwnPasteImgName(int state) const
{
    // STATE_MAX has no slot of its own and gives null.
    if (state < 0 || state >= STATE_MAX)
        return nullptr;
    return m_pPrivate->m_pPasteImgNames[state];
}

const char* UWidget::GetPasteImgName()
{
    // A name set on the widget for the current state beats the delegate's choice by type and
    // state. With neither, the result is null, so callers have to test it.
    const UWidgetState state = GetWidgetState();
    if (const char* own = GetOwnPasteImgName(state))
        return own;
    if (UAbstractUIDelegate* delegate = GetUIDelegate())
        return delegate->GetFolderFileName(GetType(), state, this);
    return nullptr;
}

void UWidget::SetPasteImgName(const UString& pairs)
{
    const char* p = pairs.CStr();
    if (p == nullptr)
        return;
    // Each call moves p past one word; an empty word means that the text is used up.
    auto nextWord = [&p](std::string& word) {
        // The cast is needed because isspace is undefined for negative values, which bytes above
        // 127 have where char is signed.
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        const char* start = p;
        while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        word.assign(start, p);
        return !word.empty();
    };
    std::string image;
    std::string state;
    while (nextWord(image))
    {
        // A last name without its word stands for every state.
        nextWord(state);
        // A state word that is not in the table also gives STATE_MAX, so its image goes into every
        // slot. Pairs are applied from left to right, and a later one overwrites an earlier one: a
        // general image has to come before the special ones.
        SetPasteImgName(image.c_str(), GetWidgetState(UString(state.c_str())));
    }
}

void UWidget::SetClipImgName(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pPrivate->m_pClipImgName, name);
}

const char* UWidget::GetClipImgName()
{
    // Without a clip image of its own the widget is clipped by the image for its current paint
    // state, so the shape can change with that state.
    if (m_pPrivate->m_pClipImgName != nullptr)
        return m_pPrivate->m_pClipImgName;
    return GetPasteImgName();
}

// --- clipping below ------------------------------------------------------------------

void UWidget::DoClipBelow()
{
    // A see-through widget takes nothing from what lies below unless it is forced to paint its
    // background, and an empty cover region takes nothing either.
    const bool forced = m_pPrivate->m_bForcePaintBackGround;
    if ((GetTransparentToParent() && !forced) || GetCoverRegion().IsEmpty())
        return;
    auto* parent = static_cast<UObject*>(Parent());
    if (parent != nullptr)
        ZUF_ASSERT(parent->IsGraphObject());
    // The cast below is valid for a graph object only.
    if (parent == nullptr || !parent->IsGraphObject())
        return;
    auto* graphParent = static_cast<UGraphObject*>(parent);
    // A see-through widget that paints its background anyway hides what
    // lies below it like an opaque one.
    if (GetTransparentToParent())
        CoveredBySiblingsBelow(GetClipRegion());
    else
        DoClipSlibingBelow(graphParent);
    DoClipParentBelow(graphParent);
}

void UWidget::DoClipParentBelow(UGraphObject* parent)
{
    // Painting its whole background, a see-through widget covers its parent
    // like an opaque one.
    if (GetTransparentToParent() && m_pPrivate->m_bForcePaintBackGround)
    {
        // Passes the clip region itself and skips the base class, whose handling is kept for the
        // other widgets.
        parent->CoveredByChild(GetClipRegion());
        return;
    }
    URectView::DoClipParentBelow(parent);
}

// --- mouse -------------------------------------------------------------------------

MOUSE_DEAL_RESULT UWidget::MsgMouseButton(UMessage* msg)
{
    // Tested before the disabled state: a mouse-transparent widget lets the button pass even when
    // disabled. A disabled one that could receive the button answers for it, and the base class
    // never sees the message.
    if (GetMouseTransparent())
        return MOUSE_NOT_TAKEN;
    if (IsDisabled() && CanReceiveMouseButton(msg))
        return MOUSE_DEALT_BY_DISPATCHER;
    return URectView::MsgMouseButton(msg);
}

// --- borders -----------------------------------------------------------------------

void UWidget::SetBorderStyle(UBorderStyle style, unsigned char thickness)
{
    UWidgetPrivate& d = *m_pPrivate;
    // With a strategy set, the style is left to it and the code below does not run.
    if (d.m_pBorderCreateStrategy != nullptr)
    {
        d.m_pBorderCreateStrategy->ApplyBorderStyle(style, thickness);
        return;
    }
    // Set ahead of the early return, because SetHasBorder can have changed the flag while style
    // and thickness stayed the same.
    d.m_bHasBorder = style != 0;
    // Style 0 means no border and drops the thickness: style 0 with thickness 5 is stored as 0 and
    // 0.
    const unsigned char taken = style != 0 ? thickness : 0;
    if (style == d.m_eBorderStyle && taken == d.m_nBorderThickness)
        return;
    d.m_eBorderStyle = style;
    d.m_nBorderThickness = taken;
    Repaint();
}

UAbstractBorderCreateStrategy* UWidget::GetBorderCreateStrategy() const
{
    return m_pPrivate->m_pBorderCreateStrategy;
}

void UWidget::SetBorderCreateStrategy(int type, unsigned colour)
{
    // Types 1 and 2 choose a strategy; any other number leaves the present one and its colour
    // untouched.
    UAbstractBorderCreateStrategy* strategy = nullptr;
    if (type == 1)
        strategy = new UBorderInContextCreateStrategy(this);
    else if (type == 2)
        strategy = new UBorderOutContextCreateStrategy(this);
    else
        return;
    strategy->SetColor(colour);
    SetBorderCreateStrategy(strategy);
    // Has to follow the installation, so that the style reaches the new strategy through
    // ApplyBorderStyle.
    SetBorderStyle(3, 1);
}

// Takes ownership: the strategy held before is deleted here, and the last one by the destructor.
// Null removes the strategy, after which SetBorderStyle uses the widget's own fields again.
void UWidget::SetBorderCreateStrategy(UAbstractBorderCreateStrategy* strategy)
{
    UWidgetPrivate& d = *m_pPrivate;
    // Deleting the strategy already held would leave the widget with a
    // freed one.
    if (strategy == d.m_pBorderCreateStrategy)
        return;
    delete d.m_pBorderCreateStrategy;
    d.m_pBorderCreateStrategy = strategy;
}

UBorderStyle UWidget::GetBorderStyle() const
{
    return m_pPrivate->m_eBorderStyle;
}

unsigned char UWidget::GetBorderThickness() const
{
    return m_pPrivate->m_nBorderThickness;
}

bool UWidget::GetHasBorder() const
{
    return m_pPrivate->m_bHasBorder;
}

void UWidget::SetHasBorder(bool has)
{
    // Changes the flag alone; style and thickness keep their values and no repaint follows.
    m_pPrivate->m_bHasBorder = has;
}

void UWidget::InitBorderThickness(unsigned char thickness)
{
    // Unlike SetBorderStyle, this stores the thickness whatever the style is, and does not
    // repaint.
    m_pPrivate->m_nBorderThickness = thickness;
}

// --- flags -------------------------------------------------------------------------

bool UWidget::GetForcePaintBackGround() const
{
    return m_pPrivate->m_bForcePaintBackGround;
}

void UWidget::SetForcePaintBackGround(bool force)
{
    m_pPrivate->m_bForcePaintBackGround = force;
}

bool UWidget::GetNeedReverseStorage() const
{
    return m_pPrivate->m_bNeedReverseColorStorage;
}

void UWidget::SetNeedReverseColorStorage(bool need)
{
    m_pPrivate->m_bNeedReverseColorStorage = need;
}

void UWidget::SetBuddyWidget(UWidget* buddy)
{
    // Also ends the mutual call below, once both sides point at each other.
    if (buddy == m_pPrivate->m_pBuddyWidget)
        return;
    // Has to be stored before the buddy is called: a.SetBuddyWidget(&b) stores b, b stores a, and
    // b's call back to a returns at the test above.
    m_pPrivate->m_pBuddyWidget = buddy;
    if (buddy != nullptr)
        buddy->SetBuddyWidget(this);
}

UWidget* UWidget::GetBuddyWidget() const
{
    return m_pPrivate->m_pBuddyWidget;
}

bool UWidget::IsNotified() const
{
    // While this is true, the buddy's SetEnable does not call this widget's.
    return m_pPrivate->m_bNotified;
}

void UWidget::SetNotified(bool notified)
{
    m_pPrivate->m_bNotified = notified;
}

UWidget* UWidget::GetBuddyLabel() const
{
    return m_pPrivate->m_pBuddyLabel;
}

void UWidget::SetBuddyLabel(UWidget* label)
{
    // A one-way link: the label is not told, unlike the partner in SetBuddyWidget.
    m_pPrivate->m_pBuddyLabel = label;
}

UWidget* UWidget::GetLeadDisplayWidget() const
{
    return m_pPrivate->m_pLeadDisplayWidget;
}

void UWidget::AddFollowDisplayWidget(UWidget* follower)
{
    if (follower == nullptr)
        return;
    auto& list = m_pPrivate->m_FollowDisplayWidgets;
    // Taken out first, so that adding a follower twice leaves it in the list once, now at the end.
    list.erase(std::remove(list.begin(), list.end(), follower), list.end());
    // A widget follows one lead at a time.
    if (UWidget* previous = follower->m_pPrivate->m_pLeadDisplayWidget; previous != nullptr && previous != this)
        previous->DeleteFollowDisplayWidget(follower);
    // Comes after the previous lead has let go, since DeleteFollowDisplayWidget sets this pointer
    // to null.
    follower->m_pPrivate->m_pLeadDisplayWidget = this;
    list.push_back(follower);
}

void UWidget::DeleteFollowDisplayWidget(UWidget* follower)
{
    auto& list = m_pPrivate->m_FollowDisplayWidgets;
    auto it = std::find(list.begin(), list.end(), follower);
    // A widget that is not in this list may follow another lead, so its pointer is left alone.
    if (it == list.end())
        return;
    list.erase(it);
    follower->m_pPrivate->m_pLeadDisplayWidget = nullptr;
}

void UWidget::InvalidateRegion(const URegion* r)
{
    // Breaks circles: if a and b follow each other, the call that comes back to a skips the
    // followers and goes straight to the base class.
    if (!m_bRepaintingFollowers)
    {
        m_bRepaintingFollowers = true;
        // Followers get null and not r, which was given for the lead. They must not join or leave
        // the list during this loop, as that would invalidate its iterators.
        for (UWidget* follower : m_pPrivate->m_FollowDisplayWidgets)
            follower->InvalidateRegion(nullptr);
        m_bRepaintingFollowers = false;
    }
    URectView::InvalidateRegion(r);
}

UFollowWidgetDisplayData UWidget::GetFollowWidgetDisplayData()
{
    // Gives the default values and reads nothing from this widget.
    return UFollowWidgetDisplayData();
}

const UString& UWidget::GetDescription() const
{
    return m_pPrivate->m_strDescription;
}

void UWidget::SetDescription(const UString& description)
{
    m_pPrivate->m_strDescription = description;
}

UString UWidget::GetLogCaption()
{
    // The mask is the same for every caption, so not even the length shows in the log.
    if (m_bNeedHideLog)
        return UString("******");
    return UString(GetCaption());
}

int UWidget::LeftCornerRadius() const
{
    // One enabled corner on the side is enough: with only the top left enabled and a long radius
    // of 8, the left side gives 8 and the right side 0.
    const bool rounded = GetCornerEnable(Corner_TopLeft) || GetCornerEnable(Corner_BottomLeft);
    return rounded ? GetCornerLongRadius() : 0;
}

int UWidget::RightCornerRadius() const
{
    // Judged by its own two corners, so it can differ from the left side.
    const bool rounded = GetCornerEnable(Corner_TopRight) || GetCornerEnable(Corner_BottomRight);
    return rounded ? GetCornerLongRadius() : 0;
}
