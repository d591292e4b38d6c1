/*
 * Lays out a question box around a text area of given size. The constructor reads the layout
 * values, measures the icon, derives the box size from both, then places the text and the two
 * buttons. The setters change captions or the default button on those same children and lay
 * nothing out again, so a later text has to suit the area chosen at construction.
 */
#include "UConfirmDlg.h"

#include "UButton.h"
#include "UImage.h"
#include "UMessageBoxLayout.h"
#include "UMultiText.h"

namespace
{
constexpr int kMsgBoxBuilt = 0x1000014;
} // namespace

UConfirmDlg::UConfirmDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight,
                         const char* okCaption, const char* cancelCaption)
    : UMessageDialog(parent, id, x, y, textWidth, textHeight)
{
    const UMessageBoxLayout l = UMessageBoxLayout::Read();
    const UImage* icon = UMessageBoxLayout::Icon("Dialog_Icon_Confirm_Key", true);
    // A missing icon counts as 0 x 0: the text moves left and the sums below still hold.
    const int iconWidth = icon != nullptr ? icon->Width() : 0;
    const int iconHeight = icon != nullptr ? icon->Height() : 0;
    // Margins stand left of the icon, between icon and text, and right of the text: with margin
    // 10, icon 32 and text 200 the box is 262 wide and the text runs from 52 to 252.
    const int width = 3 * l.xMargin + iconWidth + textWidth;
    const int height = 3 * l.yMargin + l.buttonHeight + l.titleHeight + textHeight;
    SetWidth(static_cast<short>(width));
    SetHeight(static_cast<short>(height));
    // The icon with the system's mask colour.
    AddImage(nullptr, 0);
    SetImage(icon);
    SetIconPosi(UPoint(l.xMargin, l.yMargin + l.titleHeight + (textHeight - iconHeight) / 2));
    m_pText = UMessageBoxLayout::CreateText(this, static_cast<short>(2 * l.xMargin + iconWidth),
                                            static_cast<short>(l.yMargin + l.titleHeight), textWidth, textHeight,
                                            "sure?");
    const auto buttonY = static_cast<short>(height - l.yMargin - l.buttonHeight);
    m_pCancel = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_CANCEL),
                                                static_cast<short>(width - l.xMargin - l.buttonWidth), buttonY,
                                                static_cast<short>(l.buttonWidth),
                                                static_cast<short>(l.buttonHeight), cancelCaption);
    // Placed from the right edge, one gap before Cancel: in a box 262 wide with buttons 70, gap 8
    // and margin 10, OK starts at 104 and Cancel at 182.
    m_pOk = UMessageBoxLayout::CreateButton(
        this, static_cast<int>(RTN_ID_OK), static_cast<short>(width - 2 * l.buttonWidth - l.buttonGap - l.xMargin),
        buttonY, static_cast<short>(l.buttonWidth), static_cast<short>(l.buttonHeight), okCaption);
    UMessageBoxLayout::MakeDefault(this, m_pOk);
    PublishMessage(kMsgBoxBuilt, 0, 0);
}

UConfirmDlg::~UConfirmDlg() = default;

void UConfirmDlg::SetLabel(const char* text)
{
    if (m_pText != nullptr && text != nullptr)
    {
        m_pText->SetCaption(UMessageBoxLayout::Text(text));
    }
}

void UConfirmDlg::SetButtonCaption(const char* okCaption, const char* cancelCaption)
{
    // Each caption is tested on its own, so null for one still lets the other change.
    if (m_pOk != nullptr && okCaption != nullptr)
    {
        m_pOk->SetCaption(UMessageBoxLayout::Text(okCaption));
    }
    if (m_pCancel != nullptr && cancelCaption != nullptr)
    {
        m_pCancel->SetCaption(UMessageBoxLayout::Text(cancelCaption));
    }
}

void UConfirmDlg::SetDefaultOk(bool ok)
{
    UMessageBoxLayout::MakeDefault(this, ok ? m_pOk : m_pCancel);
}
