/*
 * Hosts an on/off switch whose position is read through AskParam and whose toggles go out as
 * set-value events on the UI queue. The switch exists only once InitParam has run; until then
 * EnableSwitch, Reset and the toggle mail do nothing.
 */
#include "UTouchPadShadowSwitchWidget.h"

#include "UChildMessage.h"
#include "UTouchPadSwitchButton.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

UTouchPadShadowSwitchWidget::UTouchPadShadowSwitchWidget(UObject* parent, int id, int x, int y, int width,
                                                         int height)
    : UTouchPadShadowFractionCustomBtn(parent, id, x, y, width, height)
{
    CreateChildMailQueue(32);
    SetCursorType(static_cast<CursorList>(4));
    SetCaptionShowMode(static_cast<TextShowMode>(1));
    SetTextAlign(Align_HCenter, Align_Bottom);
}

UTouchPadShadowSwitchWidget::~UTouchPadShadowSwitchWidget()
{
    delete m_pSwitch;
    m_pSwitch = nullptr;
}

void UTouchPadShadowSwitchWidget::InitParam()
{
    // The custom button's version is named outright, so any override in the fraction button
    // between them is not run.
    UTouchPadShadowCustomButton::InitParam();
    CreateChildWidget();
    Repaint();
}

void UTouchPadShadowSwitchWidget::CreateChildWidget()
{
    // A repeated InitParam replaces the switch, starting again from the owner's value. The switch
    // is 60 wide and centred: in a widget 100 wide it starts at x 20.
    delete m_pSwitch;
    m_pSwitch = new UTouchPadSwitchButton(this, 0, (GetWidth() - 60) / 2, 7, 60, 30);
    m_pSwitch->InitStateOn(AskParam(9, 0) != 0);
    m_pSwitch->SetPasteImgName("Breast_Switch_On_Invalid", STATE_DISABLE_SELECTED);
    m_pSwitch->SetPasteImgName("Breast_Switch_On_Normal_Press", STATE_FOCUS_SELECTED);
    m_pSwitch->SetPasteImgName("Breast_Switch_On_Normal", STATE_ACTIVE);
    m_pSwitch->SetPasteImgName("Breast_Switch_Off_Invalid", STATE_DISABLE);
    m_pSwitch->SetPasteImgName("Breast_Switch_Off_Normal_Press", STATE_NORMAL_SELECTED);
    m_pSwitch->SetPasteImgName("Breast_Switch_Off_Normal", STATE_NORMAL);
    m_pSwitch->AddIcon(static_cast<const UImage*>(nullptr), 0, 0, STATE_MAX);
    m_pSwitch->SetTransparent(false);
    m_pSwitch->Show();
}

void UTouchPadShadowSwitchWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_SWITCH_TOGGLED || m_pSwitch == nullptr)
        return;
    // The new value is read from the switch itself, not from the mail.
    UUiQueue::PutUi1(GetFuncId(), UA_SET_VALUE, m_pSwitch->GetStateOn() ? 1 : 0);
}

void UTouchPadShadowSwitchWidget::EnableSwitch(bool on)
{
    if (m_pSwitch != nullptr)
        m_pSwitch->SetStateOn(on);
}

void UTouchPadShadowSwitchWidget::Reset()
{
    if (m_pSwitch != nullptr)
        m_pSwitch->InitStateOn(AskParam(9, 0) != 0);
}
