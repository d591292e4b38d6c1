/*
 * Runs a step control with a button at each edge, whose presses go out as steps of -1 or +1 while
 * the owner keeps the value. The widget asks the owner for the percentage and has it fill a
 * progress record; m_nLastPercentage, the record's total and the held flags then decide which
 * sides are enabled and which state image shows. A press also starts a highlight, whose time ticks
 * refresh the percentage until it runs out.
 */
#include "UProgressTouchPadWidget.h"

#include "HaldenLayoutKey.h"
#include "UChildMessage.h"
#include "UCurProgressParam.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UProgressTouchPadUnit.h"
#include "USingleSideTouchPadButton.h"
#include "UTouchPadFractionProgressBar.h"
#include "UUiQueue.h"

#include <climits>
#include <cstdint>

namespace
{
constexpr int kChildMailQueue = 32;
constexpr short kTextVMargin = 30;
constexpr int kMsgFuncEnable = 0x100000E;
// A widget of exactly this height takes the 3D4D image names.
constexpr int kThreeDFourDHeight = 90;
constexpr const char* kNormalStem = "TouchPanel_ProgressButton_";
constexpr const char* kThreeDFourDStem = "TouchPanel_3D4DProgressButton_";

// The image of each state after the stem; empty for the bounds.
constexpr const char* kStateImages[Max_State] = {
    "",                    // Min_State
    "Right_Normal",        // LeftDisable_Left_Press_state
    "Right_Normal",        // LeftDisable_state
    "Right_Normal_Press",  // LeftDisable_Right_Press_state
    "Normal_LeftPress",    // Left_Press_state
    "Normal",              // Normal_state
    "Normal_RightPress",   // Right_Press_state
    "Left_Normal_Press",   // RightDisable_Left_Press_state
    "Left_Normal",         // RightDisable_state
    "Left_Normal",         // RightDisable_Right_Press_state
    "Invalid",             // Disable_Left_Press_state
    "Invalid",             // Disable_state
    "Invalid",             // Disable_Right_Press_state
};
} // namespace

UProgressTouchPadWidget::UProgressTouchPadWidget(UObject* parent, int x, int y, int width, int height, int /*unused*/)
    : UParamTouchPadButton(parent, 0, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_Top);
    SetTextVMargin(kTextVMargin);
    CreateChildMailQueue(kChildMailQueue);
    m_pLeftButton = new USingleSideTouchPadButton(this, left_button_id, 0, 0, kSideWidth, height, true);
    m_pLeftButton->SetSide(USingleSideTouchPadButton::LEFT);
    m_pLeftButton->SetTransparent(true);
    m_pRightButton =
        new USingleSideTouchPadButton(this, right_button_id, width - kSideWidth, 0, kSideWidth, height, true);
    m_pRightButton->SetSide(USingleSideTouchPadButton::RIGHT);
    m_pRightButton->SetTransparent(true);
    // The widget owns this record and the unit only borrows it. The state logic takes a total of 1
    // as nothing to step through.
    m_pCurProgress = new UCurProgressParam(1, "");
    m_pCurProgress->SetCurrentValue(0);
    InitialUIRes();
}

UProgressTouchPadWidget::~UProgressTouchPadWidget()
{
    // The tick is subscribed only while the highlight runs.
    if (m_bHighLight)
        UnSubscribeMessage(MSG_TIME_TICK);
    delete m_pLeftButton;
    m_pLeftButton = nullptr;
    delete m_pRightButton;
    m_pRightButton = nullptr;
    delete m_pProgressUnit;
    m_pProgressUnit = nullptr;
    delete m_pProgressBar;
    m_pProgressBar = nullptr;
    // The unit holds a pointer to the record, so the record is freed after it.
    delete m_pCurProgress;
    m_pCurProgress = nullptr;
}

void UProgressTouchPadWidget::InitialUIRes()
{
    const char* stem = GetHeight() == kThreeDFourDHeight ? kThreeDFourDStem : kNormalStem;
    // In a widget 90 high, Normal_state becomes TouchPanel_3D4DProgressButton_Normal. Min_State
    // keeps an empty name, which GetStateImgName answers with null.
    for (int state = Min_State; state < Max_State; ++state)
        m_strImgNames[state] = kStateImages[state][0] == '\0' ? std::string() : std::string(stem) + kStateImages[state];
}

const char* UProgressTouchPadWidget::GetStateImgName(ProgressTouchPadWidgetState state) const
{
    if (state < Min_State || state >= Max_State || m_strImgNames[state].empty())
        return nullptr;
    return m_strImgNames[state].c_str();
}

const char* UProgressTouchPadWidget::GetPasteImgName()
{
    return GetStateImgName(m_eCurState);
}

void UProgressTouchPadWidget::InitParam()
{
    UParamTouchPadButton::InitParam();
    // Without this the record kept its first total of 1, and the first
    // press or child change would show the widget disabled for good.
    SetCurrProgress();
    m_nLastPercentage = AskPercentage();
    ChangeSideButtonEnable(m_nLastPercentage);
}

void UProgressTouchPadWidget::SetProgressUnit(UProgressTouchPadUnit* unit)
{
    // The check lets the current unit be set again without being freed. A new unit is handed the
    // record when SetCurrProgress next runs.
    if (unit != m_pProgressUnit)
        delete m_pProgressUnit;
    m_pProgressUnit = unit;
}

void UProgressTouchPadWidget::SetProgressBar(UTouchPadProgressBar* bar)
{
    if (bar != m_pProgressBar)
        delete m_pProgressBar;
    m_pProgressBar = bar;
}

long long UProgressTouchPadWidget::AskOwner(short code, long long lParam)
{
    // Before the widget is bound (or when its owner is gone) the request,
    // which may carry the record's address, must reach no other object.
    const int owner = GetDestId();
    // The 0 returned for an unbound widget reads as the left end when a percentage was asked for.
    if (GetInMsg() == 0 || !UObject::IsObjectExistent(owner))
        return 0;
    return SendSyncMessage(owner, GetInMsg(), code, lParam);
}

int UProgressTouchPadWidget::AskPercentage()
{
    const long long percent = AskOwner(kCodePercentage);
    // Clamping keeps a wide answer from turning into a plausible one: 4294967296 cut to 32 bits
    // would be 0, the left end, but becomes INT_MAX.
    return static_cast<int>(percent < INT_MIN ? INT_MIN : (percent > INT_MAX ? INT_MAX : percent));
}

void UProgressTouchPadWidget::PostStep(long long amount)
{
    if (!isInEditMode())
        UUiQueue::PutUi1(GetFuncId(), kUiStep, amount);
}

bool UProgressTouchPadWidget::RightEnd(int percent) const
{
    return percent == 100 && m_pCurProgress->GetTotal() != 0;
}

void UProgressTouchPadWidget::ChangeSideButtonEnable(int percent)
{
    if (m_pLeftButton == nullptr || m_pRightButton == nullptr)
        return;
    bool left = true;
    bool right = true;
    // The total is tested first, so a total of 1 switches both sides off at any percentage.
    if (m_pCurProgress->GetTotal() == 1)
        left = right = false;
    else if (percent == 0)
        left = false;
    else if (RightEnd(percent))
        right = false;
    m_pLeftButton->SetEnable(left);
    m_pRightButton->SetEnable(right);
    // SetCurrentState reads m_nLastPercentage, not the argument, so callers store the new
    // percentage before calling.
    SetCurrentState();
    Repaint();
}

void UProgressTouchPadWidget::SetCurrentState()
{
    const int percent = m_nLastPercentage;
    const bool leftHeld = m_bPressed && m_bLeftHeld;
    const bool rightHeld = m_bPressed && m_bRightHeld;
    // Disabled is tested first, then the two ends, then a held side. At 0 percent a held left
    // button still gives LeftDisable_state, while at 100 percent with a total of 5 it gives
    // RightDisable_Left_Press_state.
    if (IsDisabled() || m_pCurProgress->GetTotal() == 1)
        m_eCurState = Disable_state;
    else if (percent == 0 && rightHeld)
        m_eCurState = LeftDisable_Right_Press_state;
    else if (percent == 0)
        m_eCurState = LeftDisable_state;
    else if (RightEnd(percent) && leftHeld)
        m_eCurState = RightDisable_Left_Press_state;
    else if (RightEnd(percent))
        m_eCurState = RightDisable_state;
    else if (leftHeld)
        m_eCurState = Left_Press_state;
    else if (rightHeld)
        m_eCurState = Right_Press_state;
    else
        m_eCurState = Normal_state;
}

// Works out the state as if no side were held. At 100 percent with a total of 0 it gives
// RightDisable_state, or Normal_state when rightEndNeedsTotal is set; a total of 1 gets no special
// case.
ProgressTouchPadWidgetState UProgressTouchPadWidget::RestingState(bool rightEndNeedsTotal)
{
    if (IsDisabled())
        return Disable_state;
    if (m_nLastPercentage == 0)
        return LeftDisable_state;
    if (m_nLastPercentage == 100 && (!rightEndNeedsTotal || m_pCurProgress->GetTotal() != 0))
        return RightDisable_state;
    return Normal_state;
}

void UProgressTouchPadWidget::OnSidePress(bool left)
{
    // The held flags are set before ChangeSideButtonEnable, which picks the state image from them.
    m_bPressed = true;
    m_bLeftHeld = left;
    m_bRightHeld = !left;
    // Kept to tell a first arrival at the end from a repeated push: 10 then 0 does nothing to the
    // bar, 0 then 0 makes it blink.
    const int previous = m_nLastPercentage;
    m_nLastPercentage = AskPercentage();
    ChangeSideButtonEnable(m_nLastPercentage);
    const bool atEnd = left ? m_nLastPercentage == 0 : RightEnd(m_nLastPercentage);
    if (atEnd)
    {
        // Pushing against the end again: the bar blinks, nothing is posted.
        if (m_pProgressBar != nullptr && previous == m_nLastPercentage)
        {
            m_pProgressBar->SetState(left ? LeftDisable_state : RightDisable_state);
            m_pProgressBar->Repaint();
        }
    }
    else
    {
        if (m_pProgressBar != nullptr)
        {
            m_pProgressBar->SetState(left ? Left_Press_state : Right_Press_state);
            m_pProgressBar->Repaint();
        }
        // The stored percentage is not advanced here; it changes when the owner is asked again.
        PostStep(left ? -1 : 1);
    }
    RestartHighlight();
}

void UProgressTouchPadWidget::RestartHighlight()
{
    m_nHighLightTime = 0;
    // A press during a running highlight restarts the time but does not subscribe again, so one
    // UnSubscribeMessage matches one subscription.
    if (!m_bHighLight)
    {
        m_bHighLight = true;
        SubscribeMessage(MSG_TIME_TICK);
    }
}

void UProgressTouchPadWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr)
        return;
    const bool fromSide = mail->ChildId == left_button_id || mail->ChildId == right_button_id;
    if (mail->Message == MAIL_MOUSE && fromSide)
    {
        if (mail->LParam == MSG_LB_DOWN)
            OnSidePress(mail->ChildId == left_button_id);
        else if (mail->LParam == MSG_LB_UP)
            m_bPressed = m_bLeftHeld = m_bRightHeld = false;
        // Mouse mails from a side other than press and release also end in this refresh.
        SetCurrentState();
        Repaint();
        return;
    }
    if (mail->Message == MAIL_CHILD_STATE)
    {
        m_nLastPercentage = AskPercentage();
        ChangeSideButtonEnable(m_nLastPercentage);
        SetCurrentState();
        Repaint();
        return;
    }
    UTouchPadButton::HandleChildMessage(mail);
}

void UProgressTouchPadWidget::OnHighlightTick(long long elapsed)
{
    // Asking on each tick lets the posted step show up while the highlight runs.
    m_nLastPercentage = AskPercentage();
    ChangeSideButtonEnable(m_nLastPercentage);
    // A wild tick must not wrap the sum.
    const long long sum = static_cast<long long>(m_nHighLightTime) + elapsed;
    // A sum past INT_MAX is held there, and a negative one becomes 0.
    m_nHighLightTime = static_cast<int32_t>(sum > INT_MAX ? INT_MAX : (sum < 0 ? 0 : sum));
    if (m_nHighLightTime < haldenlayout::KeyValue("MULTIBUTTON_HEIGHTLIGHT_TIME"))
        return;
    UnSubscribeMessage(MSG_TIME_TICK);
    m_bHighLight = false;
    m_nHighLightTime = 0;
    if (m_pProgressBar != nullptr)
    {
        // Back to rest also ends a blink that still runs.
        m_pProgressBar->SetState(Normal_state);
        m_pProgressBar->Repaint();
    }
    Repaint();
}

void UProgressTouchPadWidget::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (msg->Message == MSG_TIME_TICK && m_bHighLight)
    {
        OnHighlightTick(msg->LParam);
        return;
    }
    // Without the zero check a widget that has no out message yet would take message 0 for its
    // owner's.
    if (GetOutMsg() != 0 && msg->Message == GetOutMsg())
    {
        // Only the low byte of WParam is compared as the notice code, so its higher bits do not
        // matter.
        if ((msg->WParam & 0xFF) != kChangeNotice)
        {
            UParamTouchPadButton::HandleSyncMessage(msg);
            return;
        }
        OnUpdateCurrentData(msg);
        ChangeSideButtonEnable(m_nLastPercentage);
        return;
    }
    if (msg->Message == kMsgFuncEnable)
    {
        // LParam carries the address of an array with WParam entries. The first entry that
        // CheckEnable accepts ends the search, and the message is not passed on to the base.
        const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        for (int i = 0; states != nullptr && i < msg->WParam; ++i)
        {
            if (CheckEnable(&states[i]))
            {
                SetCurrentState();
                Repaint();
                break;
            }
        }
        return;
    }
    UParamTouchPadButton::HandleSyncMessage(msg);
}

void UProgressTouchPadWidget::OnUpdateCurrentData(UMessage* msg)
{
    if (msg == nullptr)
        return;
    if (GetParamToStr() == nullptr)
        UException::Assert("GetParamToStr()", "", __FILE__, __LINE__);
    SetParamStr(msg->LParam);
}

void UProgressTouchPadWidget::SetCurrProgress()
{
    // The owner gets the record's address and fills it in place. This comes first because the
    // unit, if it has a bar, takes total and value from the record at once.
    AskOwner(kCodeProgress, static_cast<long long>(reinterpret_cast<intptr_t>(m_pCurProgress)));
    const char* shown = GetParamStr();
    if (m_bNeedShowString && shown != nullptr)
        m_pCurProgress->SetParamText(shown);
    if (m_pProgressUnit != nullptr)
        m_pProgressUnit->SetCurrentProgress(m_pCurProgress);
    if (m_pProgressBar == nullptr)
        return;
    m_nLastPercentage = AskPercentage();
    const long long value = AskOwner(kCodeValue);
    // The bar gets the value itself, and a fraction bar the percentage besides.
    m_pProgressBar->SetCurrValue(static_cast<int>(value));
    if (auto* fraction = dynamic_cast<UTouchPadFractionProgressBar*>(m_pProgressBar))
        fraction->SetPercentage(m_nLastPercentage);
}
