/*
 * Holds the value and state of a progress bar and makes it blink at either end. SetState
 * subscribes to the time tick when an end state arrives; HandleSyncMessage then passes each tick's
 * elapsed time to OnTick, which moves between the end state and its pressed state until StopBlink
 * unsubscribes. mBlink mirrors the subscription, and SetState and the destructor rely on it to
 * keep subscribing and unsubscribing paired.
 */
#include "UTouchPadProgressBar.h"

#include "UException.h"
#include "UMessage.h"

#include <climits>

namespace
{
constexpr const char* kFgNormal = "TouchPanel_ProgressButton_FrontGround_Normal";
constexpr const char* kFgPress = "TouchPanel_ProgressButton_FrontGround_Normal_Press";
constexpr const char* kFgInvalid = "TouchPanel_ProgressButton_FrontGround_Invalid";
// Indexed by ProgressTouchPadWidgetState, Min_State to Disable_Right_Press_state.
constexpr const char* kFgImages[Max_State] = {
    kFgNormal, kFgNormal, kFgNormal,  kFgPress,   kFgPress,   kFgNormal,  kFgPress,
    kFgPress,  kFgNormal, kFgNormal,  kFgInvalid, kFgInvalid, kFgInvalid,
};
// More than this many tens of milliseconds make one blink period.
constexpr int kBlinkPeriod = 50;
} // namespace

UTouchPadProgressBar::UTouchPadProgressBar(UObject* parent, short x, short y, short width, short height,
                                           bool inUnit)
    : UWidget(parent, 0, x, y, width, height), mInUnit(inUnit)
{
    for (int i = 0; i < Max_State; ++i)
        mFgImgNames[i] = kFgImages[i];
}

UTouchPadProgressBar::~UTouchPadProgressBar()
{
    // Only a blinking bar holds the tick subscription, so there is nothing to give back otherwise.
    if (mBlink)
        UnSubscribeMessage(MSG_TIME_TICK);
}

int UTouchPadProgressBar::GetType() const
{
    if (mStyle == Style_0)
        return TYPE_STYLE_0;
    if (mStyle == Style_1)
        return TYPE_STYLE_1;
    ZUF_ASSERT(false);
    return TYPE_STYLE_0;
}

// Set the total first: mTotal starts at -1, and until it changes any non-negative value is stored
// as -1. With a total of 100, 120 is stored as 100 and -3 as 0. SetCurrValue stores its value
// without this clamp.
void UTouchPadProgressBar::SetCurrentValue(int cur_val)
{
    // clang-format off
    ZUF_ASSERT((cur_val>-1) && (cur_val <= mTotal));
    // clang-format on
    if (cur_val < 0)
        mCurrValue = 0;
    else
        mCurrValue = cur_val > mTotal ? mTotal : cur_val;
}

ProgressTouchPadWidgetState UTouchPadProgressBar::GetState() const
{
    ZUF_ASSERT(mCurrState > Min_State && mCurrState < Max_State);
    // Disabling masks the stored state without changing it, so the earlier look returns once the
    // widget is enabled again.
    if (IsDisabled())
        return Disable_state;
    return mCurrState;
}

void UTouchPadProgressBar::SetState(ProgressTouchPadWidgetState state)
{
    ZUF_ASSERT(state >= LeftDisable_Left_Press_state && state < Disable_Right_Press_state);
    mCurrState = state;
    // The mBlink test keeps a repeated end state from subscribing twice or restarting the period.
    if (!mBlink && (state == LeftDisable_state || state == RightDisable_state))
    {
        SubscribeMessage(MSG_TIME_TICK);
        mBlinkTime = 0;
        mBlink = true;
    }
    else if (mBlink && state == Normal_state)
    {
        StopBlink();
    }
    Repaint();
}

void UTouchPadProgressBar::StopBlink()
{
    UnSubscribeMessage(MSG_TIME_TICK);
    mBlink = false;
    mBlinkTime = 0;
}

const char* UTouchPadProgressBar::GetFgImgName() const
{
    if (IsDisabled())
        return mFgImgNames[Disable_state].c_str();
    // The range tests must come before the array access, since the state is used directly as the
    // index.
    if (mCurrState <= Min_State || mCurrState >= Max_State || mFgImgNames[mCurrState].empty())
        return nullptr;
    return mFgImgNames[mCurrState].c_str();
}

const char* UTouchPadProgressBar::GetBgImgName() const
{
    return mInUnit ? "TouchPadProgressBarInUnit_Background" : "TouchPadProgressBar_Background";
}

void UTouchPadProgressBar::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_TIME_TICK && mBlink)
        OnTick(msg->LParam);
    // The base class receives the message as well, ticks included.
    UWidget::HandleSyncMessage(msg);
}

void UTouchPadProgressBar::OnTick(long long elapsed)
{
    // A wild tick must not wrap the sum.
    const long long sum = static_cast<long long>(mBlinkTime) + elapsed;
    mBlinkTime = static_cast<int32_t>(sum > INT_MAX ? INT_MAX : (sum < 0 ? 0 : sum));
    // The comparison is strict and the surplus is dropped: ticks of 20 sum to 20, 40 and 60, so
    // the third one ends the period and counting restarts from 0.
    if (mBlinkTime <= kBlinkPeriod)
        return;
    mBlinkTime = 0;
    const ProgressTouchPadWidgetState before = mCurrState;
    // Starting at LeftDisable_state with a count of 0, the first period counts 1 and switches to
    // the pressed state, the second switches back, and the third counts 2, clears the count and
    // stops the blink in the end state.
    switch (mCurrState)
    {
    case LeftDisable_state:
    case RightDisable_state:
        ++mTwinkleCount;
        if (mTwinkleCount < MAX_TWINKLE_COUNT)
        {
            mCurrState = mCurrState == LeftDisable_state ? LeftDisable_Left_Press_state : RightDisable_Right_Press_state;
        }
        else
        {
            mTwinkleCount = 0;
            StopBlink();
        }
        break;
    case LeftDisable_Left_Press_state:
        if (mTwinkleCount <= 1)
            mCurrState = LeftDisable_state;
        break;
    case RightDisable_Right_Press_state:
        if (mTwinkleCount <= 1)
            mCurrState = RightDisable_state;
        break;
    // Another state set during a blink stays as it is here, while the ticks go on until
    // Normal_state or an end state lets the blink finish.
    default:
        break;
    }
    if (mCurrState != before)
        Repaint();
}
