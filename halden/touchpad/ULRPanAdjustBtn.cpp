/*
 * Holds a bounded integer and steps it by taps, by a repeating timer or by a category switch.
 * These paths go through the virtual GetCurrentValue and SetCurrentValue, so a subclass can keep
 * its value elsewhere and still use the stepping. SetCurrentValue clamps and then calls ShowValue,
 * which refreshes the block and the corresponding widget. BeginAdjust starts the repeat, OnTimer
 * makes each step, and StopAdjust ends it.
 */
#include "ULRPanAdjustBtn.h"

#include "UAdjustBtnBlock.h"
#include "UBtnPanAdjustTimer.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UIconLib.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UPainter.h"
#include "UPoint.h"

#include <algorithm>
#include <string>

void ULRPanAdjustBtn::LoadProfile(UIniProfile& profile)
{
    const char* p_file_path = UEnvironmentConfig::GetInstance()->GetLocation("UI_TEST_CONFIG", true);
    if (p_file_path == nullptr || *p_file_path == '\0')
    {
        UException::Assert("p_file_path != NULL", "", __FILE__, __LINE__);
        return;
    }
    profile.LoadFile(p_file_path);
}

int ULRPanAdjustBtn::ProfileKey(const UIniProfile& profile, const char* key)
{
    int value = 0;
    profile.GetValue(kSection, key, value);
    return value;
}

int ULRPanAdjustBtn::Key(const char* key) const
{
    return ProfileKey(m_Profile, key);
}

ULRPanAdjustBtn::ULRPanAdjustBtn(UObject* parent, int /*id*/, int x, int y, bool accelerate)
    : UWidget(parent, 0, static_cast<short>(x), static_cast<short>(y), 0, 0), m_bAccelerate(accelerate)
{
    // The profile must be loaded before any key is read; the base starts at size 0 by 0 because
    // the real size comes from it.
    LoadProfile(m_Profile);
    const int w = Key("LR_PAN_BTN_W");
    const int h = Key("LR_PAN_BTN_H");
    SetWidth(static_cast<short>(w));
    SetHeight(static_cast<short>(h));
    const int bw = Key("LR_PAN_BTN_BLOCK_W");
    const int bh = Key("LR_PAN_BTN_BLOCK_H");
    // Centres the block: width 200 and block width 60 put it at x 70.
    m_pBlock = new UAdjustBtnBlock(this, (w - bw) / 2, (h - bh) / 2);
    m_pTimer = std::make_unique<UBtnPanAdjustTimer>(this);
}

ULRPanAdjustBtn::~ULRPanAdjustBtn()
{
    if (m_pTimer)
        m_pTimer->Unregister();
}

// The current value is not clamped here; the next SetCurrentValue brings it into the new bounds.
void ULRPanAdjustBtn::SetBound(int max, int min, int step)
{
    m_nMax = max;
    m_nMin = min;
    m_nStep = step;
}

void ULRPanAdjustBtn::SetParamName(const UString& name)
{
    m_ParamName = name;
}

// A widget held before is deleted.
void ULRPanAdjustBtn::SetCorrespondingWidget(UWidget* widget)
{
    m_pCorresponding.reset(widget);
}

void ULRPanAdjustBtn::ShowValue()
{
    if (m_pBlock != nullptr)
        m_pBlock->UpdateLabels();
    if (m_pCorresponding)
    {
        std::string text = m_ParamName.CStr();
        text += ": ";
        text += GetParamValue().CStr();
        m_pCorresponding->SetCaption(text.c_str());
    }
}

void ULRPanAdjustBtn::SetCurrentValue(int value)
{
    // std::clamp needs its low limit first, so the bounds are sorted: max 0 with min 10 still
    // allows 0 to 10.
    m_nCurrent = std::clamp(value, std::min(m_nMin, m_nMax), std::max(m_nMin, m_nMax));
    ShowValue();
}

UString ULRPanAdjustBtn::GetParamValue()
{
    return UString(std::to_string(GetCurrentValue()).c_str());
}

int ULRPanAdjustBtn::GetCurrentValue()
{
    return m_nCurrent;
}

void ULRPanAdjustBtn::SwitchCategory()
{
    if (GetCurrentValue() >= m_nMax && m_pBlock != nullptr)
        m_pBlock->CircleAnimation(true, true);
    SetCurrentValue(GetCurrentValue() + m_nStep);
}

void ULRPanAdjustBtn::SetAdjustType(BTN_ADJUST_TYPE type)
{
    m_eAdjustType = type;
    if (m_pBlock != nullptr)
        m_pBlock->Repaint();
    Repaint();
}

void ULRPanAdjustBtn::SetIncreaseAdjust(bool increase)
{
    // Repeating the same direction keeps the count, so a running acceleration goes on.
    if (increase != m_bIncrease)
        m_nTickCount = 0;
    m_bIncrease = increase;
}

void ULRPanAdjustBtn::BeginAdjust(bool increase)
{
    m_nTickCount = 0;
    m_bIncrease = increase;
    // A direct call makes the first step without waiting for the timer.
    OnTimer();
    // The profile gives milliseconds and the timer takes microseconds: 400 becomes 400000.
    m_pTimer->Register(static_cast<unsigned>(Key("LR_PAN_BTN_ADJUST_INTERVAL")) * 1000u, false);
}

void ULRPanAdjustBtn::OnTimer()
{
    SetCurrentValue(m_bIncrease ? GetCurrentValue() + m_nStep : GetCurrentValue() - m_nStep);
    if (m_bAccelerate)
    {
        // With a first interval of 500 and a shortest of 200, counts 0 to 3 give 500, count 4
        // gives 500 - 400 + 300 = 400, count 5 gives 300, and from count 6 on it stays at 200.
        const int first = Key("LR_PAN_BTN_ADJUST_INTERVAL");
        // The first four steps keep the first interval, then each one is
        // 100 ms shorter down to the shortest.
        const int interval =
            m_nTickCount <= 3 ? first : std::max(Key("LR_PAN_BTN_ADJUST_MIN_INTERVAL"), first - 100 * m_nTickCount + 300);
        // A negative interval becomes 0 first, as the unsigned cast would turn it into a huge
        // delay.
        m_pTimer->Register(static_cast<unsigned>(std::max(interval, 0)) * 1000u, false);
    }
    ++m_nTickCount;
}

void ULRPanAdjustBtn::StopAdjust()
{
    m_pTimer->Unregister();
}

void ULRPanAdjustBtn::MouseLBUp(UMessage* msg)
{
    if (msg != nullptr && m_pBlock != nullptr)
    {
        const UPoint* at = GetPosi();
        // Makes the message's x relative to the button's own left edge.
        const int r = MouseMsgX(msg->LParam) - (at != nullptr ? at->GetX() : 0);
        const int w = Key("LR_PAN_BTN_W");
        const int bw = Key("LR_PAN_BTN_BLOCK_W");
        const int left = (w - bw) / 2;
        // With width 200 and block width 60, x from 130 steps up and x up to 70 steps down; a
        // release between them changes nothing here.
        if (r >= left + bw)
        {
            m_pBlock->Highlight();
            // The bound is tested before the step, so the bump appears when the value was already
            // at its limit, not when this tap reaches it.
            m_pBlock->CircleAnimation(true, GetCurrentValue() >= m_nMax);
            SetCurrentValue(GetCurrentValue() + m_nStep);
        }
        else if (r <= left)
        {
            m_pBlock->Highlight();
            m_pBlock->CircleAnimation(false, m_nMin >= GetCurrentValue());
            SetCurrentValue(GetCurrentValue() - m_nStep);
        }
    }
    // The base handles the release in every case, also when no step was made.
    UWidget::MouseLBUp(msg);
}

void ULRPanAdjustBtn::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    const char* name = IsDisabled() ? "PanAdjustBtn_Click_Bg_Invalid" : "PanAdjustBtn_Click_Bg";
    const UImage* image = UIconLib::Instance()->LoadIconExt(UString(name), true);
    if (image != nullptr)
        painter->CopyPicture(0, 0, image, 0);
}
