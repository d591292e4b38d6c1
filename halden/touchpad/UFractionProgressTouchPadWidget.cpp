#include "UFractionProgressTouchPadWidget.h"

#include "HaldenLayoutKey.h"
#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UCurProgressParam.h"
#include "UException.h"
#include "UFractionProgressOnOffButton.h"
#include "UFractionProgressTouchPadUnit.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UTouchPadFractionProgressBar.h"
#include "UUiQueue.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The translation of "On", searched with a writable copy.
std::string TranslatedOn()
{
    std::vector<char> copy{'O', 'n', '\0'};
    const char* translated = NLSTranslate(copy.data());
    return translated != nullptr ? translated : "On";
}

int Clamped(long long value)
{
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
}
} // namespace

UFractionProgressTouchPadWidget::UFractionProgressTouchPadWidget(UObject* parent, int x, int y, int width,
                                                                 int height, int unused)
    : UProgressTouchPadWidget(parent, x, y, width, height, unused)
{
}

UFractionProgressTouchPadWidget::~UFractionProgressTouchPadWidget()
{
    delete[] m_pSubParamStr;
    m_pSubParamStr = nullptr;
    if (m_nSubscribedSubMsg != 0)
        UnSubscribeMessage(m_nSubscribedSubMsg);
    delete m_pOnOffButton;
    m_pOnOffButton = nullptr;
}

UFractionProgressTouchPadUnit* UFractionProgressTouchPadWidget::GetFractionUnit() const
{
    return dynamic_cast<UFractionProgressTouchPadUnit*>(GetProgressUnit());
}

void UFractionProgressTouchPadWidget::MakeChildren(int unitX, int unitY, int unitW, int unitH, int barX, int barY,
                                                   int barW, int barH)
{
    auto* unit = new UFractionProgressTouchPadUnit(this, static_cast<short>(unitX), static_cast<short>(unitY),
                                                   static_cast<short>(unitW), static_cast<short>(unitH), false);
    unit->SetTextAlign(Align_HCenter, Align_VCenter);
    unit->SetTransparent(true);
    SetProgressUnit(unit);
    auto* bar = new UTouchPadFractionProgressBar(this, static_cast<short>(barX), static_cast<short>(barY),
                                                 static_cast<short>(barW), static_cast<short>(barH), false);
    bar->SetTransparent(true);
    SetProgressBar(bar);
    // The value text there was captions the new unit.
    const char* shown = GetParamStr();
    unit->SetCaption(shown != nullptr ? shown : "");
}

void UFractionProgressTouchPadWidget::CreatChildrenWidget(int width, int height)
{
    MakeChildren(width / 2 - 50, 2 * height / 3, 100, height * 15 / 67, width / 2 - 209, 16, 419, 6);
}

void UFractionProgressTouchPadWidget::InitParam()
{
    CreatChildrenWidget(GetWidth(), GetHeight());
    UParamTouchPadButton::InitParam();
    m_nLastCurValue = AskOwner(kCodeValue);
    if (GetParamToStr() != nullptr)
        SetParamStr(m_nLastCurValue);
    SetCurrProgress();
    StorePercentage(AskPercentage());
    SetState(RestingState(true));
    InitSubParam();
    // A record with a single position shows disabled from the start, with
    // both side buttons off, not only after its first change.
    ChangeSideButtonEnable(GetPercentage());
}

void UFractionProgressTouchPadWidget::SetParamStr(long long value)
{
    UParamTouchPadButton::SetParamStr(value);
    if (UProgressTouchPadUnit* unit = GetProgressUnit())
    {
        const char* shown = GetParamStr();
        unit->SetCaption(shown != nullptr ? shown : "");
    }
}

void UFractionProgressTouchPadWidget::InitSubParam()
{
    if (m_nSubFuncId == kNoSubFunction)
        return;
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nSubFuncId);
    m_nSubMsg = item.GetMsgOut();
    m_nSubSecondId = item.GetMsgIn();
    if (m_pSubParamToStr != nullptr)
    {
        m_strSubParamCaption = item.GetName().CStr();
        if (UObject::IsObjectExistent(item.GetDestId()))
            SetSubParamStr(GetParamIntValue(&item, item.GetDestId()));
    }
    if (m_nSubMsg != GetOutMsg() && m_nSubMsg != m_nSubscribedSubMsg)
    {
        if (m_nSubscribedSubMsg != 0)
            UnSubscribeMessage(m_nSubscribedSubMsg);
        m_nSubscribedSubMsg = 0;
        if (m_nSubMsg != 0)
        {
            SubscribeMessage(m_nSubMsg);
            m_nSubscribedSubMsg = m_nSubMsg;
        }
    }
}

void UFractionProgressTouchPadWidget::SetSubParamStr(long long value)
{
    delete[] m_pSubParamStr;
    m_pSubParamStr = nullptr;
    if (m_pSubParamToStr == nullptr)
        return;
    m_pSubParamStr = m_pSubParamToStr->Execute(value);
    if (m_pOnOffButton == nullptr)
    {
        const int bw = haldenlayout::KeyValue("UFractionProgressOnOffButton_WIDTH");
        const int bh = haldenlayout::KeyValue("UFractionProgressOnOffButton_HEIGHT");
        const int by = haldenlayout::KeyValue("UFractionProgressOnOffButton_Y");
        m_pOnOffButton = new UFractionProgressOnOffButton(this, onoff_button_id, (GetWidth() - bw) / 2, by, bw, bh);
        m_pOnOffButton->SetOn(false);
        m_pOnOffButton->Show();
    }
    m_pOnOffButton->SetOn(m_pSubParamStr != nullptr && TranslatedOn() == m_pSubParamStr);
    Repaint();
}

void UFractionProgressTouchPadWidget::OnUpdateCurrentData(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (m_nSubMsg != 0 && msg->Message == m_nSubMsg)
        SetSubParamStr(msg->LParam);
    if (GetOutMsg() != 0 && msg->Message == GetOutMsg())
    {
        if (GetParamToStr() == nullptr)
            UException::Assert("GetParamToStr()", "", __FILE__, __LINE__);
        SetParamStr(msg->LParam);
    }
    const int percent = AskPercentage();
    m_nLastCurValue = AskOwner(kCodeValue);
    if (UTouchPadProgressBar* bar = GetProgressBar())
    {
        bar->SetCurrValue(Clamped(m_nLastCurValue));
        if (auto* fraction = dynamic_cast<UTouchPadFractionProgressBar*>(bar))
            fraction->SetPercentage(percent);
    }
    StorePercentage(percent);
    if (!IsPressed())
        SetState(RestingState(false));
    SetCurrProgress();
    if (m_nSubFuncId != kNoSubFunction && m_pSubParamToStr != nullptr)
    {
        const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nSubFuncId);
        SetSubParamStr(GetParamIntValue(&item, item.GetDestId()));
    }
    Repaint();
}

void UFractionProgressTouchPadWidget::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    const bool out = GetOutMsg() != 0 && msg->Message == GetOutMsg();
    const bool sub = m_nSubMsg != 0 && msg->Message == m_nSubMsg;
    if (out || sub)
    {
        if ((msg->WParam & 0xFF) != kChangeNotice)
        {
            UParamTouchPadButton::HandleSyncMessage(msg);
            return;
        }
        OnUpdateCurrentData(msg);
        ChangeSideButtonEnable(GetPercentage());
        return;
    }
    UProgressTouchPadWidget::HandleSyncMessage(msg);
}

void UFractionProgressTouchPadWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_MOUSE)
        return;
    if (mail->ChildId == onoff_button_id)
    {
        if (!isInEditMode())
            UUiQueue::PutUi1(m_nSubFuncId, kUiClick, 0);
        return;
    }
    UProgressTouchPadWidget::HandleChildMessage(mail);
}
