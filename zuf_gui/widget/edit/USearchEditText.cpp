#include "USearchEditText.h"

#include "NLSTranslate.h"
#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UIconLib.h"
#include "UID.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UPainter.h"
#include "UPoint.h"

#include <cstring>
#include <vector>

USearchEditText::USearchEditText(UObject* parent, int id, short x, short y, short width, short height,
                                 UEditCtrlVerifier*)
    : UEditText(parent, id, x, y, width, height, nullptr)
{
    CreateChildMailQueue(32);
}

USearchEditText::~USearchEditText() = default;

void USearchEditText::CreateClearButton()
{
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Dialog_EditTextClear_Normal"), true);
    m_nClearIconWidth = icon != nullptr ? icon->Width() : 0;
    m_nClearIconHeight = icon != nullptr ? icon->Height() : 0;
    const int margin = ULayoutInfoFile::GetInstance()->GetKeyValue("TPEditTextRightMargin", 0);
    const int x = GetWidth() - (margin - m_nClearIconWidth) / 2 - m_nClearIconWidth - 4;
    const int y = (GetHeight() - m_nClearIconHeight) / 2;
    const int id = UID::GetInstance()->GetNewLocalID();
    m_pClearButton = new UButtonWithPtn(this, id, static_cast<short>(x), static_cast<short>(y),
                                        static_cast<short>(m_nClearIconWidth),
                                        static_cast<short>(m_nClearIconHeight));
    UID::GetInstance()->RegisterID(id, m_pClearButton);
    m_pClearButton->SetPasteImgName("Dialog_EditTextClear_Normal", STATE_MAX);
    m_pClearButton->SetPasteImgName("Dialog_EditTextClear_Press", STATE_SINK);
    m_pClearButton->SetPasteImgName("Dialog_EditTextClear_Invalid", STATE_DISABLE);
    m_pClearButton->SetTransparentToParent(true);
    m_pClearButton->SetClipImgName("RectGenerator_Pic");
    m_pClearButton->SetFocusEnable(false);
    m_pClearButton->SetAutoClosetSoftKeyBoard(false);
}

void USearchEditText::UpdateClearButton()
{
    if (m_pClearButton == nullptr)
    {
        return;
    }
    const char* text = GetCaption();
    if (text != nullptr && *text != '\0')
    {
        m_pClearButton->SetCanBeVisible(true);
        m_pClearButton->Show();
    }
    else if (m_pClearButton->IsVisible() || m_pClearButton->GetCanBeVisible())
    {
        m_pClearButton->Hide();
        m_pClearButton->SetCanBeVisible(false);
    }
}

void USearchEditText::ReceiveFocus(int reason)
{
    UEditText::ReceiveFocus(reason);
    if (GetReadOnly() || !m_bClearButtonEnabled)
    {
        return;
    }
    if (m_pClearButton == nullptr)
    {
        CreateClearButton();
    }
    UpdateClearButton();
}

void USearchEditText::LoseFocus()
{
    if (m_pClearButton != nullptr && m_pClearButton->IsVisible())
    {
        m_pClearButton->Hide();
        m_pClearButton->SetCanBeVisible(false);
    }
    UEditText::LoseFocus();
}

void USearchEditText::ProcessCharMsg(UMessage* msg)
{
    UEditText::ProcessCharMsg(msg);
    if (!GetReadOnly() && m_bClearButtonEnabled)
    {
        UpdateClearButton();
    }
}

void USearchEditText::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED && m_pClearButton != nullptr &&
        mail->ChildId == m_pClearButton->GetId())
    {
        OnBtnClear();
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void USearchEditText::OnBtnClear()
{
    SetAllSelected();
    DoDeleteSelected();
    if (m_pClearButton != nullptr && m_pClearButton->IsVisible())
    {
        m_pClearButton->Hide();
        m_pClearButton->SetCanBeVisible(false);
    }
    MailToParent(MAIL_TEXT_CHANGED, 0, 0);
}

void USearchEditText::PaintCaption(UPainter* painter, unsigned normal, unsigned selected)
{
    const char* text = GetCaption();
    const bool hasText = text != nullptr && *text != '\0';
    if (m_pClearButton != nullptr && m_bClearButtonEnabled && hasText != m_pClearButton->IsVisible())
    {
        UpdateClearButton();
    }
    if (hasText && !GetVisibleCaptionImp().IsEmpty())
    {
        UEditText::PaintCaption(painter, normal, selected);
        return;
    }
    if (hasText || painter == nullptr)
    {
        return;
    }
    char word[] = "Search";
    const char* shown = NLSTranslate(word);
    const UString placeholder(shown != nullptr ? shown : "Search");
    if (GetTextFont() != nullptr)
    {
        painter->SetFont(GetTextFont());
    }
    painter->SetPenColor(kPlaceholderColour);
    const UPoint at = GetTextPosi(placeholder);
    painter->WriteString(at.GetX() - GetPosi()->GetX() + 2, at.GetY() - GetPosi()->GetY(), GetWidth(), placeholder);
}
