/*
 * Lays out a column of display rows above a button and scrolls it so that the current value can be
 * seen. The constructor dresses the rows, Init fills in their captions, and Update sizes and
 * places the whole, so the display limit and current index must be set before Update.
 */
#include "UGeneralIndicatorTouchPadBottomButtonPanel.h"

#include "BottomButtonGuard.h"
#include "UGeneralIndicatorTouchPadBottomButtonPanelUIDel.h"
#include "UPanelCtrl.h"
#include "UStringArray.h"
#include "UTouchPadButton.h"

#include <algorithm>

UGeneralIndicatorTouchPadBottomButtonPanel::UGeneralIndicatorTouchPadBottomButtonPanel(UGraphObject* parent,
                                                                                       int count)
    : UTouchPadDropDownBox(parent, count, LayoutDirection_BottomToTop)
{
    for (int i = 0; i < GetButtonCount(); ++i)
    {
        UTouchPadButton* row = GetButton(i);
        row->SetPasteImgName("TouchPanel_BottomButtonPanel_Normal", STATE_MAX);
        row->SetUserDefUIDelegate(new UGeneralIndicatorTouchPadBottomButtonPanelUIDel);
        // The rows are for display only, so they are made transparent to the mouse.
        row->SetMouseTransparent(true);
    }
}

UGeneralIndicatorTouchPadBottomButtonPanel::~UGeneralIndicatorTouchPadBottomButtonPanel() = default;

void UGeneralIndicatorTouchPadBottomButtonPanel::Show()
{
    UTouchPadDropDownBox::Show();
}

void UGeneralIndicatorTouchPadBottomButtonPanel::Init(const UStringArray& texts)
{
    // A shortage of rows is reported, and the loop stops at the shorter of the two counts, so
    // surplus texts are not shown.
    BOTTOM_GUARD(GetButtonCount() >= texts.size(), "mButtons.size() >= array.size()");
    for (int i = 0; i < GetButtonCount() && i < texts.size(); ++i)
        GetButton(i)->SetCaption(texts[i]);
}

void UGeneralIndicatorTouchPadBottomButtonPanel::Update(UGraphObject* button)
{
    UPanelCtrl* content = GetContentPanel();
    if (button == nullptr || content == nullptr)
        return;
    const int count = GetButtonCount();
    for (int i = 0; i < count; ++i)
    {
        UTouchPadButton* row = GetButton(i);
        row->SetHeight(kRowHeight);
        row->SetPosi(0, static_cast<short>(kRowHeight * i));
    }
    content->SetHeight(static_cast<short>(kRowHeight * count));
    const int buttonY = button->GetPosi()->GetY();
    // Only whole rows that fit above the button count: at y 200 there is room for 200 / 80 = 2, so
    // a limit of 3 drops to 2. The lowered limit stays in the member for later calls.
    if (buttonY / kRowHeight < m_nMaxDisplayNum)
        m_nMaxDisplayNum = buttonY / kRowHeight;
    int height = kRowHeight * count;
    SetVScrollBarStyle(NEVER_SCROLLBAR);
    SetHScrollBarStyle(NEVER_SCROLLBAR);
    if (count > m_nMaxDisplayNum)
    {
        height = kRowHeight * m_nMaxDisplayNum;
        // This puts the current row second from the top, but never scrolls past the last page.
        // With 6 rows and a limit of 3, index 2 gives min(80, 240) = 80, index 5 gives min(320,
        // 240) = 240, and index 0 gives -80, which means no scrolling.
        const int scroll =
            std::min(kRowHeight * GetCurIndex() - kRowHeight, kRowHeight * (count - m_nMaxDisplayNum));
        if (scroll > 0)
            OnScrollBarScrolling(0, scroll);
    }
    SetHeight(static_cast<short>(height));
    auto* parent = dynamic_cast<UGraphObject*>(Parent());
    const int px = parent != nullptr ? parent->GetPosi()->GetX() : 0;
    const int py = parent != nullptr ? parent->GetPosi()->GetY() : 0;
    // The parent's position is subtracted to get coordinates relative to it. If the parent is the
    // button itself, the two cancel out and y is simply -height, -240 for three rows.
    const int x = button->GetPosi()->GetX() - px + (button->GetWidth() - content->GetWidth()) / 2;
    const int y = buttonY - py - height;
    SetPosi(static_cast<short>(x), static_cast<short>(y));
    ResetScrollBars();
}
