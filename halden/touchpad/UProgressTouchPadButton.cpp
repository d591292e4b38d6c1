/*
 * Shows a parameter on a touch-panel button, marks a change of its text with a short selected
 * look, and posts user adjustments as UI events. A change arrives in OnUpdateCurrentData, which
 * refreshes the figure value and starts the flash; the time ticks reaching HandleSyncMessage count
 * up to EndFlash. The tick subscription lasts as long as the flash, and m_bTickSubscribed records
 * it. Clicks, keys and spins go out through Post and do not alter the value here.
 */
#include "UProgressTouchPadButton.h"

#include "UException.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UUiQueue.h"

#include <cstring>
#include <memory>

UProgressTouchPadButton::UProgressTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height)
{
    Init();
    SetUiStyle(UI_STYLE_EXTRA);
    SetTextFont("TouchPadButton");
}

UProgressTouchPadButton::~UProgressTouchPadButton()
{
    if (m_bTickSubscribed)
        UnSubscribeMessage(MSG_TIME_TICK);
}

void UProgressTouchPadButton::Init()
{
    SetTextAlign(Align_HCenter, Align_Top);
    SetCornerEnable(false);
}

long long UProgressTouchPadButton::AskOwner(short code, long long lParam)
{
    return SendSyncMessage(GetDestId(), GetInMsg(), code, lParam);
}

void UProgressTouchPadButton::Post(long long amount)
{
    if (!isInEditMode())
        UUiQueue::PutUi1(GetFuncId(), kUiStep, amount);
}

void UProgressTouchPadButton::InitParam()
{
    UParamTouchPadButton::InitParam();
    InitFigureBound();
}

void UProgressTouchPadButton::InitFigureBound()
{
    if (!m_bFigure)
        return;
    const long long percentage = AskOwner(kCodePercentage);
    const UParamToStr* formatter = GetParamToStr();
    if (formatter != nullptr && formatter->IsIntParam())
    {
        // The percentage is the figure's value, so the range is fixed: an answer of 35 gives a
        // rate of (35 - 0) / (100 - 0) = 0.35.
        m_fBegin = 0.0f;
        m_fEnd = 100.0f;
        m_fCurrent = static_cast<float>(percentage);
        return;
    }
    // Only integer values have a figure range; the bounds stay.
    UException::Assert("begin_pt && end_pt && cur_data_pt && step_pt", "", __FILE__, __LINE__);
}

float UProgressTouchPadButton::GetProgressRate()
{
    // An empty range (no integer formatter yet) has no position in it.
    if (!m_bFigure || m_fEnd == m_fBegin)
        return 0.0f;
    return (m_fCurrent - m_fBegin) / (m_fEnd - m_fBegin);
}

void UProgressTouchPadButton::OnUpdateCurrentData(UMessage* msg)
{
    // The figure is refreshed first, so it follows the value even when the text below turns out
    // the same and no flash starts.
    InitFigureBound();
    const UParamToStr* formatter = GetParamToStr();
    if (formatter == nullptr || msg == nullptr)
        return;
    const std::unique_ptr<char[]> text(formatter->Execute(msg->LParam));
    const char* shown = GetParamStr();
    if (text != nullptr && shown != nullptr && std::strcmp(text.get(), shown) == 0)
        return;
    UParamTouchPadButton::OnUpdateCurrentData(msg);
    // A change during a running flash does not restart its count.
    if (!m_bTickSubscribed)
    {
        SubscribeMessage(MSG_TIME_TICK);
        m_bTickSubscribed = true;
        m_bModifying = true;
        m_nModifyTime = 0;
        Repaint();
    }
}

void UProgressTouchPadButton::EndFlash()
{
    UnSubscribeMessage(MSG_TIME_TICK);
    m_bTickSubscribed = false;
    m_bModifying = false;
    m_nModifyTime = 0;
    Repaint();
}

void UProgressTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_TIME_TICK && m_bModifying)
    {
        // The first tick counts as 1 whatever time it carries, and later ones add theirs: ticks of
        // 10 run 1, 11, 21, 31, 41, 51 and end the flash at the sixth.
        if (m_nModifyTime == 0)
            m_nModifyTime = 1;
        else
            m_nModifyTime += static_cast<int>(msg->LParam);
        if (m_nModifyTime >= kFlashTime)
            EndFlash();
    }
    else if (msg->Message >= MSG_KEY_SPIN_FIRST && msg->Message <= MSG_KEY_SPIN_LAST)
    {
        OnTouchPadKeySpin(msg);
        return;
    }
    else if (msg->Message == MSG_KEY_DOWN)
    {
        OnTouchPadKeyDown(msg);
        return;
    }
    // Ticks get here too, after being counted, while spin and key messages stop above.
    UParamTouchPadButton::HandleSyncMessage(msg);
}

UWidget::UWidgetState UProgressTouchPadButton::GetWidgetState()
{
    const UWidgetState state = UParamTouchPadButton::GetWidgetState();
    // The disabled look wins over a running flash.
    if (state != STATE_DISABLE && m_bModifying)
        return STATE_SELECTED;
    return state;
}

void UProgressTouchPadButton::MouseLBUp(UMessage* msg)
{
    Post(1);
    UParamTouchPadButton::MouseLBUp(msg);
}

void UProgressTouchPadButton::OnAdjust(long long delta)
{
    Post(delta);
}

void UProgressTouchPadButton::OnTouchPadKeyDown(UMessage*)
{
    Post(1);
}

void UProgressTouchPadButton::OnTouchPadKeySpin(UMessage* msg)
{
    if (IsDisabled() || msg == nullptr)
        return;
    if (msg->WParam == 2)
        Post(msg->LParam);
    else if (msg->WParam == 3)
        Post(-msg->LParam);
    else
    {
        ZUF_ASSERT(false);
        Post(0);
    }
}
