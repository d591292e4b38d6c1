#include "UComboBoxLabel.h"

#include "UMessage.h"
#include "UMouseMessages.h"
#include "UPainter.h"

UComboBoxLabel::UComboBoxLabel(UObject* parent, int id, short x, short y, short width, short height)
    : ULabel(parent, id, x, y, width, height),
      m_bItemSelected(false),
      m_bContentSelected(false),
      m_bParentFocus(false),
      m_bContentDisplay(true),
      m_nFontColor(0),
      m_bFontColorSet(false)
{
    InitMouseTransparent(false);
    SetTransparentToParent(true);
    SetForcePaintBackGround(true);
}

UComboBoxLabel::~UComboBoxLabel() = default;

UWidget::UWidgetState UComboBoxLabel::GetWidgetState()
{
    if (NeedReverseColorStoreage() && UPainter::GetRunMode() == UPainter::PaintRunMode_Reversed)
    {
        if (IsDisabled())
            return STATE_STORAGE_DISABLE;
        return GetHasMouse() || GetHeightLight() ? STATE_STORAGE_FLOAT : STATE_STORAGE_NORMAL;
    }
    if (IsDisabled())
        return STATE_DISABLE;
    if (m_bParentFocus)
        return STATE_ACTIVE;
    if (m_bItemSelected || m_bContentSelected)
        return STATE_SELECTED;
    if (GetHeightLight())
        return STATE_FLOAT;
    return STATE_NORMAL;
}

bool UComboBoxLabel::GetFontColor(unsigned& out) const
{
    out = m_nFontColor;
    return m_bFontColorSet;
}

void UComboBoxLabel::SetFontColor(unsigned colour)
{
    if (m_bFontColorSet && m_nFontColor == colour)
        return;
    m_nFontColor = colour;
    m_bFontColorSet = true;
    Repaint();
}

void UComboBoxLabel::ResetFontColor()
{
    m_bFontColorSet = false;
    Repaint();
}

void UComboBoxLabel::SetItemSelected(bool selected)
{
    if (m_bItemSelected == selected)
        return;
    m_bItemSelected = selected;
    Repaint();
}

void UComboBoxLabel::IndicateParentFocus(bool focus)
{
    if (m_bParentFocus == focus)
        return;
    m_bParentFocus = focus;
    Repaint();
}

void UComboBoxLabel::MouseMove(UMessage* msg)
{
    ULabel::MouseMove(msg);
    if (msg != nullptr)
    {
        MailToParent(0x1002006, MouseMsgX(msg->LParam), MouseMsgY(msg->LParam));
    }
}

void UComboBoxLabel::SetMouseHabitatCaptionCanBeDisplayComplete(bool complete)
{
    ULabel::SetMouseHabitatCaptionCanBeDisplayComplete(complete);
    SetTipEnable(!complete);
    SetTip(GetVisibleCaption());
}
