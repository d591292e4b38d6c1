#include "UWarningDlg.h"

#include "UButton.h"
#include "UImage.h"
#include "UMessageBoxLayout.h"
#include "UMultiText.h"

namespace
{
constexpr int kMsgWarningBuilt = 0x1000014;
} // namespace

UWarningDlg::UWarningDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight,
                         const UImage* icon)
    : UMessageDialog(parent, id, x, y, textWidth, textHeight)
{
    const UMessageBoxLayout l = UMessageBoxLayout::Read();
    const bool hasIcon = icon != nullptr && icon->Width() != 0;
    const int left = hasIcon ? icon->Width() + 3 * l.xMargin : 2 * l.xMargin;
    const int width = textWidth + left;
    const int height = 3 * l.yMargin + l.buttonHeight + l.titleHeight + textHeight;
    SetWidth(static_cast<short>(width));
    SetHeight(static_cast<short>(height));
    m_pText = UMessageBoxLayout::CreateText(this, static_cast<short>(left - l.xMargin),
                                            static_cast<short>(l.yMargin + l.titleHeight), textWidth, textHeight,
                                            "Warning");
    m_pOk = UMessageBoxLayout::CreateButton(this, static_cast<int>(RTN_ID_OK),
                                            static_cast<short>(width - l.xMargin - l.buttonWidth),
                                            static_cast<short>(height - l.yMargin - l.buttonHeight),
                                            static_cast<short>(l.buttonWidth), static_cast<short>(l.buttonHeight),
                                            "OK");
    if (m_pOk != nullptr)
    {
        m_pOk->SetFocusEnable(false);
    }
    int iconY = l.yMargin + l.titleHeight;
    if (icon != nullptr)
    {
        iconY += (textHeight - icon->Height()) / 2;
        // The icon with the system's mask colour.
        AddImage(nullptr, 0);
        SetImage(icon);
    }
    SetIconPosi(UPoint(l.xMargin, iconY));
    if (m_pOk != nullptr)
    {
        MoveCursorToItemCenter(m_pOk);
    }
    PublishMessage(kMsgWarningBuilt, 0, 0);
}

UWarningDlg::~UWarningDlg() = default;

void UWarningDlg::SetLabel(const char* text)
{
    if (m_pText != nullptr && text != nullptr)
    {
        m_pText->SetCaption(UMessageBoxLayout::Text(text));
    }
}
