/*
 * Builds a column of choice buttons on one content panel, places the box holding that panel
 * against a target and keeps at most one entry marked. The constructor sizes the panel first,
 * because Update places the box by the panel's width and height, and adds the buttons last. Taps
 * come in as child mail, are turned from button id into index, go through SetCurIndex and leave as
 * mail to the logical parent. Increase and Decrease move the mark through the same Select. The
 * shared state is m_nCurIndex, which is -1 or an index into m_Buttons, a list that stays the same
 * length until the destructor empties it.
 */
#include "UTouchPadDropDownBox.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UPanelCtrl.h"
#include "UTouchPadButton.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Counted in button heights and used for the beside placement; below and above the target the box
// takes the panel's full height.
constexpr int kMostRowsBeside = 7;

// The key's value, or the default when the layout has no such key (the
// reader's own default is not given for an empty layout).
int LayoutKeyOr(const char* key, int fallback)
{
    int value = 0;
    return ULayoutInfoFile::GetInstance()->InquiryKeyValueIsExist(key, value) ? value : fallback;
}

// Messages carry a number, so the box travels as its address. It names a live box only until the
// destructor has run.
long long DropDownAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

int UTouchPadDropDownBox::ButtonWidth()
{
    return LayoutKeyOr("DROP_DOWN_BOX_BUTTON_WIDTH", 166);
}

int UTouchPadDropDownBox::ButtonHeight()
{
    return LayoutKeyOr("DROP_DOWN_BOX_BUTTON_HEIGHT", 90);
}

// Without a target, or with one that has no screen, the box goes on the second screen and is not
// placed until Update gets a target. A size below 1 is reported and then treated as 0, which gives
// an empty panel of height 0.
UTouchPadDropDownBox::UTouchPadDropDownBox(UGraphObject* target, int size, ULayoutDirection direction)
    : UTouchpadScrollableCtrlBox(nullptr, -1, 0, 0, 0, 0), m_eDirection(direction)
{
    CreateChildMailQueue(32);
    if (size < 1)
        UException::Assert("size > 0", "", __FILE__, __LINE__);
    UGraphObject* screen = target != nullptr ? target->GetScreen() : nullptr;
    if (screen == nullptr)
        screen = RudevUrudev::GetSecondScreen();
    if (screen != nullptr)
        ResetParent(screen);
    else
        UException::Assert("parent", "", __FILE__, __LINE__);
    SetTransparentToParent(true);

    const int w = ButtonWidth();
    const int h = ButtonHeight();
    const int count = size > 0 ? size : 0;
    UScrollableCtrlBox::SetWidth(static_cast<short>(w));
    // The gap stands between buttons and not after the last one: three entries of height 90 give
    // (90 + 4) * 3 - 4 = 278.
    m_pContentPanel = new UPanelCtrl(this, -1, 0, 0, static_cast<short>(w),
                                     static_cast<short>(count > 0 ? (h + kButtonGap) * count - kButtonGap : 0));
    m_pContentPanel->Show();
    SetView(m_pContentPanel);
    // Virtual calls made from here stop at this class, so a derived SetPosi or SetHeight does not
    // run during this first placement.
    if (target != nullptr)
        Update(target);
    for (int i = 0; i < count; ++i)
    {
        auto* button = new UTouchPadButton(m_pContentPanel, kFirstButtonId + i, 0, i * (h + kButtonGap), w, h);
        button->SetTextFont("TouchPadDropDownButton");
        button->SetPasteImgName("TouchPanel_DropDownBox_Normal", STATE_MAX);
        button->SetPasteImgName("TouchPanel_DropDownBox_Invalid", STATE_DISABLE);
        button->SetPasteImgName("TouchPanel_DropDownBox_Normal_Press", STATE_SINK);
        button->SetPasteImgName("TouchPanel_DropDownBox_Activated", STATE_SELECTED);
        button->Show();
        m_Buttons.push_back(button);
    }
}

UTouchPadDropDownBox::~UTouchPadDropDownBox()
{
    // The owner forgets its pointer before anything goes.
    RequestToLogicalPrent(REQ_BOX_GOING, DropDownAddress(this));
    UScrollableCtrlBox::Hide();
    SetCanBeVisible(false);
    // The buttons were made on the panel, so they go first, and the view is cleared before the
    // panel it points to is deleted.
    for (UTouchPadButton* button : m_Buttons)
        delete button;
    m_Buttons.clear();
    SetView(nullptr);
    delete m_pContentPanel;
    m_pContentPanel = nullptr;
}

// --- placement ----------------------------------------------------------------------

void UTouchPadDropDownBox::Update(UGraphObject* target)
{
    auto* screen = dynamic_cast<UGraphObject*>(Parent());
    if (target == nullptr || screen == nullptr || m_pContentPanel == nullptr)
        return;
    const int pw = m_pContentPanel->GetWidth();
    const int ph = m_pContentPanel->GetHeight();
    const int sx = screen->GetPosi()->GetX();
    const int sy = screen->GetPosi()->GetY();
    const int sh = screen->GetHeight();
    const int tx = target->GetPosi()->GetX();
    const int ty = target->GetPosi()->GetY();
    const int tw = target->GetWidth();
    const int th = target->GetHeight();
    const bool fitsBelow = (ty - sy) + th + ph <= sy + sh;
    const bool fitsAbove = (ty - sy) - ph >= sy;

    enum
    {
        Below,
        Above,
        Beside
    } where = Beside;
    // The two vertical directions try their own side, then the opposite one, then beside. Other
    // directions go above without a test of the room.
    if (m_eDirection == LayoutDirection_TopToBottom)
    {
        where = fitsBelow ? Below : fitsAbove ? Above : Beside;
    }
    else if (m_eDirection == LayoutDirection_BottomToTop)
    {
        where = fitsAbove ? Above : fitsBelow ? Below : Beside;
    }
    else
    {
        where = Above;
    }

    // Centres the box on the target: a target at x 500 with width 200 and a box 166 wide, on a
    // screen at 0, give 500 + 17 = 517. Only the beside case replaces this x.
    int x = tx + (tw - pw) / 2 - sx;
    int y = 0;
    int height = ph;
    switch (where)
    {
    case Below:
        m_eDirection = LayoutDirection_TopToBottom;
        y = ty - sy + th;
        break;
    case Above:
        // Only a box that was to open downwards changes its direction here; the other directions
        // keep their value.
        if (m_eDirection == LayoutDirection_TopToBottom)
            m_eDirection = LayoutDirection_BottomToTop;
        y = ty - sy - ph;
        break;
    case Beside:
    {
        m_eDirection = LayoutDirection_TopToBottom;
        const int d = tx - sx;
        // The left side is taken when it has more room than the box is wide. With a box of 166 and
        // a target 200 wide, d = 500 gives x = 334, while d = 100 gives 300, to the right of the
        // target.
        x = pw < d ? d - pw : d + tw;
        // The limit leaves the gaps out: at a button height of 90 it is 630, so six entries (560)
        // stand whole and seven (654) scroll. Either way the box is centred in the screen's
        // height.
        const int most = kMostRowsBeside * ButtonHeight();
        if (ph > most)
        {
            height = most;
            SetVScrollBarStyle(AUTO_SCROLLBAR);
            SetHScrollBarStyle(NEVER_SCROLLBAR);
            y = (sh - most) / 2;
        }
        else
        {
            SetVScrollBarStyle(NEVER_SCROLLBAR);
            SetHScrollBarStyle(NEVER_SCROLLBAR);
            y = (sh - ph) / 2;
        }
        break;
    }
    }
    SetPosi(static_cast<short>(x), static_cast<short>(y));
    SetHeight(static_cast<short>(height));
    ResetScrollBars();
    SetSlideBlockPasteImgName("TouchPanel_DropDownBox_SlideBlock", STATE_MAX);
}

void UTouchPadDropDownBox::SetWidth(short width)
{
    UScrollableCtrlBox::SetWidth(width);
    if (m_pContentPanel != nullptr)
        m_pContentPanel->SetWidth(width);
    for (UTouchPadButton* button : m_Buttons)
        button->SetWidth(width);
}

void UTouchPadDropDownBox::Show()
{
    UScrollableCtrlBox::Show();
    PublishMessage(PUB_BOX_SHOWN, 0, DropDownAddress(this));
}

UObject* UTouchPadDropDownBox::GetLogicalparent()
{
    return m_pLogicalParent != nullptr ? m_pLogicalParent : dynamic_cast<UObject*>(Parent());
}

void UTouchPadDropDownBox::AddHandleObject(std::vector<UObject*>& objects)
{
    objects.push_back(this);
    for (UTouchPadButton* button : m_Buttons)
        objects.push_back(button);
}

// --- selection ----------------------------------------------------------------------

bool UTouchPadDropDownBox::Usable(int index) const
{
    // The index is not checked here; callers must pass one inside m_Buttons.
    return !m_Buttons[static_cast<size_t>(index)]->IsDisabled();
}

// Searches from start to the end and then wraps to the entries before it, so each entry is tested
// at most once. With four entries of which only 1 is usable, start 2 tests 2, 3, 0 and returns 1.
// The result is -1 when there are no buttons or all are disabled.
int UTouchPadDropDownBox::NextUsable(int start) const
{
    const int n = GetButtonCount();
    for (int i = std::max(start, 0); i < n; ++i)
        if (Usable(i))
            return i;
    for (int i = 0; i < std::min(start, n); ++i)
        if (Usable(i))
            return i;
    return -1;
}

// The mirror of NextUsable: down from start to 0, then from the last entry down to just above
// start. Decrease calls it with a start of 0 or more.
int UTouchPadDropDownBox::PreviousUsable(int start) const
{
    const int n = GetButtonCount();
    for (int i = std::min(start, n - 1); i >= 0; --i)
        if (Usable(i))
            return i;
    for (int i = n - 1; i > start; --i)
        if (Usable(i))
            return i;
    return -1;
}

// Takes -1 or a valid index. The old entry is unmarked before the new one is marked; the other way
// round, selecting the current entry again would leave it unmarked.
void UTouchPadDropDownBox::Select(int index)
{
    if (UTouchPadButton* old = m_nCurIndex >= 0 ? m_Buttons[static_cast<size_t>(m_nCurIndex)] : nullptr)
        old->SetSelected(false);
    m_nCurIndex = index;
    if (index >= 0)
        m_Buttons[static_cast<size_t>(index)]->SetSelected(true);
}

void UTouchPadDropDownBox::SetCurIndex(int index)
{
    // A negative index names no entry: the selection is cleared.
    Select(index < 0 ? -1 : NextUsable(index));
}

// With nothing selected, or from the last entry, the search starts at 0. When the current entry is
// the only usable one, the search comes back to it.
void UTouchPadDropDownBox::Increase()
{
    const int n = GetButtonCount();
    const int start = m_nCurIndex < 0 || m_nCurIndex + 1 >= n ? 0 : m_nCurIndex + 1;
    Select(NextUsable(start));
}

void UTouchPadDropDownBox::Decrease()
{
    const int n = GetButtonCount();
    // From entry 0 of four the search starts at 3. With nothing selected it starts at 0, so entry
    // 0 is taken if usable, else the last usable one.
    const int start = m_nCurIndex < 0 ? 0 : m_nCurIndex - 1 < 0 ? n - 1 : m_nCurIndex - 1;
    Select(PreviousUsable(start));
}

UTouchPadButton* UTouchPadDropDownBox::GetButton(int index) const
{
    if (index < 0 || index >= GetButtonCount())
    {
        UException::Assert("index >= 0 && index < size", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_Buttons[static_cast<size_t>(index)];
}

// --- messages -----------------------------------------------------------------------

void UTouchPadDropDownBox::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED)
    {
        // Button ids run from kFirstButtonId, so id 0x8002 is index 2. A click with an id outside
        // the buttons is dropped and does not reach the base class.
        const int index = mail->ChildId - kFirstButtonId;
        if (index >= 0 && index < GetButtonCount())
        {
            // The mark moves before the mail goes out, so a receiver that asks for GetCurIndex
            // gets the new value. That can differ from the mailed index if the entry is disabled.
            SetCurIndex(index);
            MailToLogicalPrent(MAIL_CHOSEN, index);
        }
        return;
    }
    UScrollableCtrlBox::HandleChildMessage(mail);
}

void UTouchPadDropDownBox::OnTPGesture(UGestureInfo* info)
{
    UScrollableCtrlBox::OnTPGesture(info);
    MailToLogicalPrent(MAIL_GESTURE, DropDownAddress(this));
}
