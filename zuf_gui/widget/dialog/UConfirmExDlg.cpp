/*
 * Lays out a question box with three buttons and turns a click on one of them into the box's
 * result. The constructor sizes the box for the wider of the text row and the button row, then
 * creates the children and makes Yes the default. A click arrives as a child message: Yes and No
 * end the dialog with their own ids, while Cancel takes the dialog's cancel path. The setters
 * reuse the children and do not repeat the layout.
 */
#include "UConfirmExDlg.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UImage.h"
#include "UMessageBoxLayout.h"
#include "UMultiText.h"

#include <algorithm>

namespace
{
constexpr int kMsgConfirmExBuilt = 0x1000014;
constexpr int kMailClicked = 0x1002004;
} // namespace

UConfirmExDlg::UConfirmExDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight,
                             const char* yesCaption, const char* noCaption, const char* cancelCaption)
    : UMessageDialog(parent, id, x, y, textWidth, textHeight)
{
    const UMessageBoxLayout l = UMessageBoxLayout::Read();
    const UImage* icon = UMessageBoxLayout::Icon("Dialog_Icon_Confirm_Key", true);
    // Without an icon both sizes are 0, which leaves only the margins beside the text.
    const int iconWidth = icon != nullptr ? icon->Width() : 0;
    const int iconHeight = icon != nullptr ? icon->Height() : 0;
    // Wide enough for the three buttons however short the text.
    const int width = std::max(3 * l.xMargin + iconWidth + textWidth,
                               3 * l.buttonWidth + 2 * l.buttonGap + 2 * l.xMargin);
    const int height = 3 * l.yMargin + l.buttonHeight + l.titleHeight + textHeight;
    SetWidth(static_cast<short>(width));
    SetHeight(static_cast<short>(height));
    // The icon with the system's mask colour.
    AddImage(nullptr, 0);
    SetImage(icon);
    // Centres the icon on the text's height: a 32 high icon beside a 60 high text starts 14 below
    // the text's top. A taller icon starts above it.
    SetIconPosi(UPoint(l.xMargin, l.yMargin + l.titleHeight + (textHeight - iconHeight) / 2));
    // Placed from the right edge, because the button row may have set the width. With margin 10,
    // icon 32, text 40, buttons 70 and gap 8 the text needs 102 but the buttons 246, so the text
    // starts at 196.
    m_pText = UMessageBoxLayout::CreateText(this, static_cast<short>(width - l.xMargin - textWidth),
                                            static_cast<short>(l.yMargin + l.titleHeight), textWidth, textHeight,
                                            "sure?");
    const auto buttonY = static_cast<short>(height - l.yMargin - l.buttonHeight);
    const auto bw = static_cast<short>(l.buttonWidth);
    const auto bh = static_cast<short>(l.buttonHeight);
    // Yes is tied to the left edge, No and Cancel to the right. At the smallest width, 246 in the
    // example above, they start at 10, 88 and 166 with equal gaps; extra width opens between Yes
    // and No.
    m_pYes = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_YES), static_cast<short>(l.xMargin),
                                             buttonY, bw, bh, yesCaption);
    m_pNo = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_NO),
                                            static_cast<short>(width - 2 * l.buttonWidth - l.buttonGap - l.xMargin),
                                            buttonY, bw, bh, noCaption);
    m_pCancel = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_CANCEL),
                                                static_cast<short>(width - l.xMargin - l.buttonWidth), buttonY, bw,
                                                bh, cancelCaption);
    UMessageBoxLayout::MakeDefault(this, m_pYes);
    PublishMessage(kMsgConfirmExBuilt, 0, 0);
}

UConfirmExDlg::~UConfirmExDlg() = default;

void UConfirmExDlg::SetLabel(const char* text)
{
    if (m_pText != nullptr && text != nullptr)
    {
        m_pText->SetCaption(UMessageBoxLayout::Text(text));
    }
}

void UConfirmExDlg::SetButtonCaption(const char* yesCaption, const char* noCaption, const char* cancelCaption)
{
    const std::pair<UButton*, const char*> captions[] = {
        {m_pYes, yesCaption}, {m_pNo, noCaption}, {m_pCancel, cancelCaption}};
    // A null caption skips only its own button, so one caption can be changed alone.
    for (const auto& [button, caption] : captions)
    {
        if (button != nullptr && caption != nullptr)
        {
            button->SetCaption(UMessageBoxLayout::Text(caption));
        }
    }
}

void UConfirmExDlg::SetDefaultYes(int which)
{
    switch (which)
    {
    case 1: UMessageBoxLayout::MakeDefault(this, m_pYes); break;
    case 0: UMessageBoxLayout::MakeDefault(this, m_pCancel); break;
    case -1: UMessageBoxLayout::MakeDefault(this, m_pNo); break;
    // The switch has already found the value invalid, so the check reported is a plain false.
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
}

void UConfirmExDlg::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == kMailClicked)
    {
        if (mail->ChildId == static_cast<int>(RTN_ID_CANCEL))
        {
            // Both branches return at once, so a handled click does not reach the base handler as
            // well.
            OnCancel();
            return;
        }
        if (mail->ChildId == static_cast<int>(RTN_ID_YES) || mail->ChildId == static_cast<int>(RTN_ID_NO))
        {
            EndDialog(static_cast<unsigned long>(mail->ChildId));
            return;
        }
    }
    // Other messages, clicks from other children and a null pointer end up here.
    UBaseDialog::HandleChildMessage(mail);
}
