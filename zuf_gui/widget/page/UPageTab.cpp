/*
 * Implements one tab of a page control: its size, its look for each state, its icons and its
 * input. The orientation given at construction fixes the normal size, and the cascade form then
 * switches the width between that size and fixed sliver widths. State, form and display style
 * together choose the background image. The tab decides nothing about the pages: clicks, gestures
 * and the full-screen question go to the parent as requests, and the parent reports back through
 * calls such as SetActive.
 */
#include "UPageTab.h"

#include "UException.h"
#include "UFontDescriptor.h"
#include "UGuiLogger.h"
#include "UImage.h"
#include "UMessage.h"
#include "UPageLayoutKeys.h"
#include "UPainter.h"

#include <algorithm>

namespace
{
int PageTabLayoutKey(const char* key)
{
    return UPageLayoutKeys::Read(key);
}
} // namespace

// A horizontal tab is as wide as its caption plus a margin on both sides, but not below the
// minimum: margins of 20 and a text of 50 give 90, which a minimum of 100 raises to 100. The
// column orientations take fixed sizes. Any other orientation is reported and leaves the tab
// without a size, though the rest of the setup still runs.
UPageTab::UPageTab(const char* caption, OrientationMode mode)
    : UWidget(nullptr, -2, 0, 0, 0, 0), m_TabPosi(TabPosi_Middle), m_MultiTabDisplayStyle(MultiTab_Normal),
      m_nNormalWidth(0), m_OrientationMode(mode), m_nIconImageMaskColor(0), m_nPaddingTop(0), m_bActive(false),
      m_nNormalHeight(0), m_nLevel(1), m_nPaddingLeft(0)
{
    bool sized = true;
    if (mode == Orientation_North)
    {
        UFontDescriptor* font = GetTextFont();
        const int text = font != nullptr && caption != nullptr ? font->GetStringDim(caption).width : 0;
        const int minimum = UPageLayoutKeys::Once("MinTabWidth");
        m_nNormalWidth = std::max(2 * PageTabLayoutKey("ZUF_TabTextMargin") + text, minimum);
        SetWidth(static_cast<short>(m_nNormalWidth));
        m_nNormalHeight = PageTabLayoutKey("ZUF_HORIZONTAL_TAB_HEIGHT");
    }
    else if (mode == Orientation_West || mode == Orientation_East)
    {
        m_nNormalWidth = PageTabLayoutKey("VERTICAL_TAB_WIDTH");
        SetWidth(static_cast<short>(m_nNormalWidth));
        m_nNormalHeight = PageTabLayoutKey("ZUF_VERTICAL_TAB_HEIGHT");
    }
    else
    {
        ZUF_ASSERT(false);
        sized = false;
    }
    if (sized)
    {
        SetHeight(static_cast<short>(m_nNormalHeight));
        SetTransparentToParent(true);
        SetForcePaintBackGround(true);
    }
    SetCaption(caption);
    InitFocusIndex(0);
    SetFocusEnable(true);
    SetCursorType(static_cast<CursorList>(4));
    // Comes after the sizes are set, because the corner radii are limited by width and height.
    InitCornerSpec();
}

// The stored icon images are copies that belong to the tab.
UPageTab::~UPageTab()
{
    for (auto& entry : m_IconImages)
        delete entry.second;
}

void UPageTab::InitCornerSpec()
{
    if (m_OrientationMode != Orientation_North)
        return;
    const int longRadius = PageTabLayoutKey("ZUF_PAGETAB_CORNER_LONGRADIUS");
    int shortRadius = PageTabLayoutKey("ZUF_PAGETAB_CORNER_SHORTRADIUS");
    // Keeps the curve within the height between the two borders. The long radius is held to half
    // the width in the same way, so that the two top corners do not run into each other: a width
    // of 100 cuts 60 to 50.
    shortRadius = std::min(shortRadius, GetHeight() - 2 * GetBorderThickness());
    SetCornerEnable(Corner_TopLeft, true);
    SetCornerEnable(Corner_TopRight, true);
    SetCornerSpec(std::min(GetWidth() / 2, longRadius), shortRadius);
}

// The minimum holds for horizontal tabs in full; slivers must be able to go below it. With a
// minimum of 80, a request for 50 gives 80 in the middle form and 50 as a sliver.
void UPageTab::SetWidth(short width)
{
    if (m_OrientationMode == Orientation_North && m_TabPosi == TabPosi_Middle)
        width = static_cast<short>(
            std::max<int>(width, UPageLayoutKeys::Once("ZUF_MinHorizonalTabWidth")));
    UWidget::SetWidth(width);
}

// Reversed painting uses its own set of states, where the active tab takes the float state. In
// both sets disabled wins over active, and active wins over what the mouse or focus would give.
UWidget::UWidgetState UPageTab::GetWidgetState()
{
    if (NeedReverseColorStoreage() && UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed)
    {
        if (IsDisabled())
            return STATE_STORAGE_DISABLE;
        return m_bActive ? STATE_STORAGE_FLOAT : STATE_STORAGE_NORMAL;
    }
    if (IsDisabled())
        return STATE_DISABLE;
    if (m_bActive)
        return STATE_ACTIVE;
    return UWidget::GetWidgetState();
}

const char* UPageTab::GetPasteImgName()
{
    const UWidgetState s = GetWidgetState();
    // Relies on the storage states lying next to each other in the enumeration.
    if (s >= STATE_STORAGE_NORMAL && s <= STATE_STORAGE_FLOAT)
        return UWidget::GetPasteImgName();
    const bool cascade = m_MultiTabDisplayStyle == MultiTab_Cascade;
    if (m_MultiTabDisplayStyle == MultiTab_Normal || (cascade && m_TabPosi == TabPosi_Middle))
    {
        if (s == STATE_DISABLE)
            return "Dialog_Tab_Invalid";
        return s == STATE_ACTIVE ? "Dialog_Tab_Activated" : "Dialog_Tab_Normal";
    }
    if (cascade && m_TabPosi == TabPosi_Begin)
    {
        switch (s)
        {
        case STATE_FLOAT: return "Dialog_Tab_Top_Float";
        case STATE_SINK: return "Dialog_Tab_Top_Sink";
        case STATE_FOCUS_SELECTED: return "Dialog_Tab_Top_Focus";
        // Slivers have no image for disabled or active, so those states fall back to the normal
        // one.
        default: return "Dialog_Tab_Top_Normal";
        }
    }
    if (cascade && m_TabPosi == TabPosi_End)
    {
        switch (s)
        {
        case STATE_FLOAT: return "Dialog_Tab_End_Float";
        case STATE_SINK: return "Dialog_Tab_End_Sink";
        case STATE_FOCUS_SELECTED: return "Dialog_Tab_End_Focus";
        default: return "Dialog_Tab_End_Normal";
        }
    }
    // Reached in any style other than normal or cascade; it is reported and there is no image
    // name.
    ZUF_ASSERT(false);
    return nullptr;
}

UPoint UPageTab::GetTextPosi(const UString& text)
{
    UPoint p = UWidget::GetTextPosi(text);
    switch (GetTextHAlign())
    {
    case Align_Left: p.SetX(static_cast<int16_t>(p.GetX() + 70)); break;
    case Align_HCenter:
        if (!m_IconName.IsEmpty())
        {
            UFontDescriptor* font = GetTextFont();
            const int width = font != nullptr ? font->GetStringDim(text).width : 0;
            // With an icon the centred position is worked out anew and moved right by 35: a tab at
            // 100 with a width of 200 and a text of 60 puts the text at 100 + 70 + 35 = 205.
            p.SetX(static_cast<int16_t>(GetPosi()->GetX() + (GetWidth() - width) / 2 + 35));
        }
        break;
    case Align_Right: p.SetX(static_cast<int16_t>(p.GetX() - 20)); break;
    default: break;
    }
    return p;
}

void UPageTab::SetActive(bool active)
{
    m_bActive = active;
    Repaint();
}

// Has no effect outside the cascade style. An unchanged form returns early too, so a width set by
// other means is not put back.
void UPageTab::SetTabPosi(UTabPosi posi)
{
    if (m_MultiTabDisplayStyle != MultiTab_Cascade || posi == m_TabPosi)
        return;
    // Must precede SetWidth, which applies the minimum width according to this member; otherwise a
    // sliver would be held at the minimum of a full tab.
    m_TabPosi = posi;
    switch (posi)
    {
    case TabPosi_Begin: SetWidth(CASCADE_TAB_WIDTH_BEGIN_POSI); break;
    case TabPosi_Middle: SetWidth(static_cast<short>(m_nNormalWidth)); break;
    case TabPosi_End: SetWidth(CASCADE_TAB_WIDTH_END_POSI); break;
    default:
        ZUF_ASSERT(false);
        SetWidth(static_cast<short>(m_nNormalWidth));
        break;
    }
}

bool UPageTab::IsCurFullScreen()
{
    return RequestToParent(REQ_FULL_SCREEN_TAB, reinterpret_cast<long long>(this)) != 0;
}

// Falls back to the normal state's image when the current state has no entry. The tab keeps
// ownership of the result, and SetIconImage for that state deletes it.
UImage* UPageTab::GetIconImage()
{
    auto it = m_IconImages.find(GetWidgetState());
    if (it == m_IconImages.end())
        it = m_IconImages.find(STATE_NORMAL);
    return it != m_IconImages.end() ? it->second : nullptr;
}

// A null image still leaves an entry for the state, so GetIconImage then returns null there
// instead of the normal image.
void UPageTab::SetIconImage(UWidgetState state, const UImage* image)
{
    UImage*& slot = m_IconImages[state];
    // Copy first: the image given may be the one stored.
    UImage* copy = image != nullptr ? new UImage(*image) : nullptr;
    delete slot;
    slot = copy;
}

void UPageTab::SetIconName(const char* name)
{
    ZUF_ASSERT(name);
    if (name == nullptr)
        return;
    m_IconName = UString(name);
}

void UPageTab::LogUI(const char* text)
{
    // Held in a local so that the text taken from it stays valid during the call. The caption
    // stands in for an empty log name, and an empty text for a missing caption.
    const UString name = GetUILog();
    const char* caption = GetCaption();
    UGuiLogger::LogUI(text, !name.IsEmpty() ? name.CStr() : caption != nullptr ? caption : "");
}

void UPageTab::Hide()
{
    UGraphObject::Hide();
}

void UPageTab::ResetParent(UObjectData* parent)
{
    UWidget::ResetParent(parent);
    InitFocusIndex(0);
}

// A focused child gets the message first. Enter on the tab itself moves the focus forward instead
// of clicking the tab.
void UPageTab::ProcessCharMsg(UMessage* msg)
{
    if (!IsFocusActive())
        return;
    if (UGraphObject* child = GetFocus())
    {
        child->ProcessCharMsg(msg);
        return;
    }
    if (msg->Message == MSG_CHAR && static_cast<uint32_t>(msg->LParam) == KEY_ENTER)
    {
        DeliverFocusForward();
        return;
    }
    UWidget::ProcessCharMsg(msg);
}

void UPageTab::OnMouseIn(UMessage* msg)
{
    Repaint();
    UWidget::OnMouseIn(msg);
}

void UPageTab::OnMouseOut()
{
    Repaint();
    UWidget::OnMouseOut();
}

void UPageTab::TPGesture(UMessage* msg)
{
    // The message carries the gesture as a pointer in LParam.
    OnTPGesture(reinterpret_cast<UGestureInfo*>(msg->LParam));
}

// The tab does not mark itself active; it asks the parent, which also makes this the way for
// UPageCtrl to switch tabs from its cycling methods.
void UPageTab::OnClick()
{
    RequestToParent(REQ_TAB_PRESSED, reinterpret_cast<long long>(this));
}

void UPageTab::OnTPGesture(UGestureInfo* gesture)
{
    RequestToParent(REQ_TAB_GESTURE, reinterpret_cast<long long>(gesture));
}

int UPageTab::GetTabPosiWidth(UTabPosi posi)
{
    switch (posi)
    {
    case TabPosi_Begin: return CASCADE_TAB_WIDTH_BEGIN_POSI;
    case TabPosi_End: return CASCADE_TAB_WIDTH_END_POSI;
    // A tab in full has no fixed width, so -1 tells the caller to use the tab's normal width.
    case TabPosi_Middle: return -1;
    default: ZUF_ASSERT(false); return -1;
    }
}

int UPageTab::GetActiveTabWiden()
{
    return UPageLayoutKeys::Once("ZUF_ActiveTabWiden");
}

int UPageTab::GetActiveTabHeighten()
{
    return UPageLayoutKeys::Once("ZUF_ActiveTabHeighten");
}

int UPageTab::GetActiveTabHeightChangged()
{
    return UPageLayoutKeys::Once("ZUF_ActiveTabHeightChangged");
}
