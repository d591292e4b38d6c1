/*
 * Keeps a bottom-bar button's text, progress figure and sub-caption in step with values held by
 * other objects. InitParam and RefreshCurrentData pull the value, progress record and percentage
 * from the function's owner with synchronous messages; afterwards change notices arriving in
 * HandleSyncMessage push new values in through SetResult and SetSubParamStr. One progress record
 * is shared between the button, the owner that fills it and the figure that draws it. A change
 * notice also starts a timed highlight, which runs on tick messages until a layout-defined limit.
 * The function ids and formatters have to be set before InitParam, which derives its subscriptions
 * from them.
 */
#include "UTouchPadBottomButton.h"

#include "BottomButtonGeometry.h"
#include "BottomButtonGuard.h"
#include "HaldenLayoutKey.h"
#include "TouchPadText.h"
#include "UCurProgressParam.h"
#include "UFontDescriptor.h"
#include "UFractionProgressTouchPadUnit.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UParamToStr.h"
#include "UProgressTouchPadUnit.h"
#include "UTouchPadPresetWidgetInfo.h"
#include "UUiQueue.h"
#include "UWidgetInfoConstants.h"

using namespace bottombutton;

namespace
{
constexpr const char* kHighlightKey = "MULTIBUTTON_HEIGHTLIGHT_TIME";
} // namespace

// The progress record exists from here until the destructor, so SetCurrProgress can hand out its
// address without a null check. The figure starts out null, and the methods that use it have to
// allow for that.
UTouchPadBottomButton::UTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height), m_pCurProgress(new UCurProgressParam(1, ""))
{
    m_pCurProgress->SetCurrentValue(0);
    SetTextFont("TouchPadBottomButton");
    SetTextAlign(Align_HCenter, Align_Top);
    SetTransparentToParent(true);
    SubscribeMessage(PUB_FUNCTION_STEPPED);
}

// The fraction pointer is a second view of the same figure, so it is only cleared; deleting it too
// would free the object twice.
UTouchPadBottomButton::~UTouchPadBottomButton()
{
    UnSubscribeAll();
    delete mProgressUnit;
    mProgressUnit = nullptr;
    m_pFractionUnit = nullptr;
    delete[] m_pSubCaption;
    m_pSubCaption = nullptr;
    delete m_pCurProgress;
    m_pCurProgress = nullptr;
}

void UTouchPadBottomButton::SetProgressTouchPadUnit(UProgressTouchPadUnit* unit)
{
    // Setting the present figure again must do nothing: going on would delete the object and then
    // store the dangling pointer.
    if (unit == mProgressUnit)
        return;
    delete mProgressUnit;
    mProgressUnit = unit;
    m_pFractionUnit = dynamic_cast<UFractionProgressTouchPadUnit*>(unit);
}

long long UTouchPadBottomButton::AskOwner(short code, long long lParam)
{
    return SendSyncMessage(GetDestId(), GetInMsg(), code, lParam);
}

void UTouchPadBottomButton::TakeFunctionOf(const UTouchPadPresetWidgetInfo& info)
{
    SetFuncId(info.GetFuncid());
    SetParamToStr(info.GetParamToStr());
    SetSubFuncId(info.GetSubFuncId());
    // The descriptions carry one formatter, the main function's.
    SetSubParamToStr(nullptr);
    m_bNeedShowString = info.HasParam("IsShowStr") && info.GetParam("IsShowStr") == "yes";
}

// Builds wParam from two sources: the high byte of the function item's own wParam and the code as
// low byte. An item value of 0x0300 with code 9 gives 0x0309. A null sender or a missing owner
// yields 0, which a caller cannot tell from a real answer of 0.
long long UTouchPadBottomButton::AskFunctionOwner(UObject* sender, int funcId, short code, long long lParam)
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    if (sender == nullptr || !UObject::IsObjectExistent(item.GetDestId()))
        return 0;
    const short wParam = static_cast<short>((item.GetMsgWp() & 0xFF00) | code);
    return sender->SendSyncMessage(item.GetDestId(), item.GetMsgIn(), wParam, lParam);
}

void UTouchPadBottomButton::MouseLBDown(UMessage* msg)
{
    UFuncTouchPadButton::MouseLBDown(msg);
}

void UTouchPadBottomButton::SetWidgetProperty(const UString& key, const UString& value)
{
    UParamTouchPadButton::SetWidgetProperty(key, value);
    // Exactly "yes" sets the flag; every other text, including "Yes", clears it.
    if (touchpad::KeyIs(key, UWidgetInfoConstants::P_IS_SHOW_USER_STRING))
        m_bNeedShowString = std::string(value.CStr()) == "yes";
}

void UTouchPadBottomButton::HandleKeyDownMessage(UMessage*)
{
    if (m_nSubFuncId != kNoFunction)
        UUiQueue::PutUi1(m_nSubFuncId, kUiClick, 0);
    else
        UUiQueue::PutUi1(GetFuncId(), kUiStep, 1);
}

// The formatter decides which of two paths is taken. Without one the button subscribes to the
// output message itself and stops there, showing no value and leaving the sub-function alone. With
// one it gives up that subscription and loads everything.
void UTouchPadBottomButton::InitParam()
{
    UParamTouchPadButton::InitParam();
    if (GetParamToStr() == nullptr)
    {
        // The base follows the notices only for a button that formats them.
        const int out = GetOutMsg();
        if (out != m_nSubscribedPlainOutMsg)
        {
            // The stored number may belong to an earlier function, since TakeFunctionOf can change
            // the function between two calls. It has to be released by that number, as GetOutMsg
            // already names the new one.
            if (m_nSubscribedPlainOutMsg != 0)
                UnSubscribeMessage(m_nSubscribedPlainOutMsg);
            if (out != 0)
                SubscribeMessage(out);
            m_nSubscribedPlainOutMsg = out;
        }
        return;
    }
    if (m_nSubscribedPlainOutMsg != 0)
    {
        UnSubscribeMessage(m_nSubscribedPlainOutMsg);
        m_nSubscribedPlainOutMsg = 0;
    }
    ShowCurrentValue();
    InitSubParam();
}

// The text has to be formatted first: SetCurrProgress copies it into the progress record when the
// need-show-string flag is set, and would otherwise pass on the previous value's text.
void UTouchPadBottomButton::ShowCurrentValue()
{
    SetParamStr(AskOwner(kCodeValue, 0));
    CaptionFigure();
    SetCurrProgress();
    PassPercentage(AskOwner(kCodePercentage, 0));
}

void UTouchPadBottomButton::CaptionFigure()
{
    // Formatting the text has asked for the button's repaint; the figure
    // lies within the button and is painted with it, so its caption is
    // only stored.
    if (mProgressUnit != nullptr)
    {
        const char* text = GetParamStr();
        mProgressUnit->ReallocCaption(UString(text != nullptr ? text : ""));
    }
}

void UTouchPadBottomButton::PassPercentage(long long percent)
{
    // Always after the parameter text, whose formatting asked for the
    // button's repaint: the figure is painted with the button.
    if (m_pFractionUnit != nullptr)
        m_pFractionUnit->SetPercentage(static_cast<int>(percent), false);
}

void UTouchPadBottomButton::InitSubParam()
{
    if (m_nSubFuncId == kNoFunction)
    {
        m_eButtonState = BottomState_None;
        return;
    }
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nSubFuncId);
    m_nSubOutMsg = item.GetMsgOut();
    m_nSubInMsg = item.GetMsgIn();
    // The message numbers are already stored here, but without a formatter the name, the value,
    // the on/off state and the subscription are left as they were.
    if (m_pSubParamToStr == nullptr)
        return;
    m_strSubFuncName = item.GetName().CStr();
    if (UObject::IsObjectExistent(item.GetDestId()))
    {
        const long long value = GetParamIntValue(&item, item.GetDestId());
        SetSubParamStr(value);
        UpdateButtonState(value);
    }
    // A sub-parameter on the button's own notice is heard through that one.
    const int wanted = m_nSubOutMsg != GetOutMsg() ? m_nSubOutMsg : 0;
    if (wanted != m_nSubscribedSubOutMsg)
    {
        if (m_nSubscribedSubOutMsg != 0)
            UnSubscribeMessage(m_nSubscribedSubOutMsg);
        if (wanted != 0)
            SubscribeMessage(wanted);
        m_nSubscribedSubOutMsg = wanted;
    }
}

bool UTouchPadBottomButton::ShowSubValue()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nSubFuncId);
    if (m_pSubParamToStr == nullptr || !UObject::IsObjectExistent(item.GetDestId()))
        return false;
    const long long value = GetParamIntValue(&item, item.GetDestId());
    SetSubParamStr(value);
    UpdateButtonState(value);
    return true;
}

// Pulls the values again but leaves the subscriptions as InitParam set them, so it suits a changed
// value and not a changed function. Without a formatter it ends after the base's refresh.
void UTouchPadBottomButton::RefreshCurrentData()
{
    UParamTouchPadButton::RefreshCurrentData();
    if (GetParamToStr() == nullptr)
        return;
    ShowCurrentValue();
    if (m_nSubFuncId == kNoFunction)
    {
        m_eButtonState = BottomState_None;
        return;
    }
    ShowSubValue();
}

// Any nonzero value counts as on, negative ones included.
void UTouchPadBottomButton::UpdateButtonState(long long value)
{
    m_eButtonState = value == 0 ? BottomState_Off : BottomState_On;
}

bool UTouchPadBottomButton::GetNeedShowProgressTouchPadUnitCaption()
{
    if (!BOTTOM_GUARD(mProgressUnit != nullptr, "NULL!= mProgressUnit"))
        return false;
    return mProgressUnit->IsNeedPaintCaption();
}

void UTouchPadBottomButton::SetNeedShowProgressTouchPadUnitCaption(bool need)
{
    if (!BOTTOM_GUARD(mProgressUnit != nullptr, "NULL!= mProgressUnit"))
        return;
    mProgressUnit->SetNeedPaintCaption(need);
}

UPoint UTouchPadBottomButton::GetSubCaptionPosi() const
{
    if (m_pSubCaption == nullptr)
        return UPoint(0, 0);
    // A button 200 wide with a text of 80 puts the caption at x = 60; a text of 240 gives -20, so
    // it overhangs equally on both sides. Without a font the width counts as 0 and the text starts
    // at the middle.
    UFontDescriptor* font = GetTextFont();
    const int textWidth = font != nullptr ? font->GetStringDim(m_pSubCaption).width : 0;
    return UPoint(static_cast<short>((GetWidth() - textWidth) / 2), static_cast<short>(kSubCaptionY));
}

// Frees the old caption before asking for the new one, so pointers obtained earlier from
// GetSubCaption are invalid after this call. The button owns the array that the formatter returns
// and releases it with delete[]. Without a figure the caption is still stored, but no repaint is
// requested.
void UTouchPadBottomButton::SetSubParamStr(long long value)
{
    delete[] m_pSubCaption;
    m_pSubCaption = nullptr;
    if (m_pSubParamToStr == nullptr)
        return;
    m_pSubCaption = m_pSubParamToStr->Execute(value);
    if (!BOTTOM_GUARD(mProgressUnit != nullptr, "mProgressUnit"))
        return;
    mProgressUnit->SetSubParam(m_pSubCaption);
    Repaint();
}

// The new value comes with the notice, while the progress record and percentage do not and are
// asked of the owner again.
void UTouchPadBottomButton::SetResult(long long value)
{
    if (!BOTTOM_GUARD(GetParamToStr() != nullptr, "m_pParamtoStr"))
        return;
    SetParamStr(value);
    CaptionFigure();
    SetCurrProgress();
    PassPercentage(AskOwner(kCodePercentage, 0));
}

void UTouchPadBottomButton::SetCurrProgress()
{
    // The address of the record travels in lParam and the owner writes into it during the call.
    // This works because the message is synchronous; the record must be filled before the figure
    // receives it below.
    AskOwner(kCodeProgress, static_cast<long long>(reinterpret_cast<intptr_t>(m_pCurProgress)));
    if (m_bNeedShowString)
    {
        // Written after the owner's answer, so the button's own text replaces any the owner has
        // put into the record.
        const char* text = GetParamStr();
        m_pCurProgress->SetParamText(text != nullptr ? text : "");
    }
    if (mProgressUnit != nullptr)
        mProgressUnit->SetCurrentProgress(m_pCurProgress);
}

// A notice that arrives during a highlight does not restart the time. Ticks are subscribed just
// for the duration, so the early return also prevents a second subscription.
void UTouchPadBottomButton::StartHighlight()
{
    if (m_bHighlight)
        return;
    m_bHighlight = true;
    m_nHighlightTime = 0;
    SubscribeMessage(MSG_TIME_TICK);
    if (mProgressUnit != nullptr)
        mProgressUnit->SetState(Left_Press_state);
}

void UTouchPadBottomButton::AdvanceHighlight(long long units)
{
    m_nHighlightTime += static_cast<int32_t>(units);
    // The limit is read from the layout on each tick. With a limit of 500 and ticks of 200 the sum
    // goes 200, 400, 600, and the highlight ends on the third tick.
    if (m_nHighlightTime < haldenlayout::KeyValue(kHighlightKey))
        return;
    UnSubscribeMessage(MSG_TIME_TICK);
    m_bHighlight = false;
    m_nHighlightTime = 0;
    if (mProgressUnit != nullptr)
        mProgressUnit->SetState(Normal_state);
}

void UTouchPadBottomButton::OnStepped(UMessage* msg)
{
    // The record is fetched first because the end-of-range test below needs the position after the
    // step.
    SetCurrProgress();
    if (mProgressUnit == nullptr)
        return;
    if (!m_bThreshhold)
    {
        mProgressUnit->SetState(Normal_state);
        return;
    }
    const int current = m_pCurProgress->GetCurrentValue();
    const int total = m_pCurProgress->GetTotal();
    const int direction = msg->WParam;
    // Positions run from 0 to total - 1. With a total of 5, direction 1 at position 0 marks the
    // left end and direction 0 at position 4 the right end; a step that stops anywhere between
    // returns the figure to normal.
    if (current == 0 && direction == 1)
        mProgressUnit->SetState(LeftDisable_state);
    else if (current == total - 1 && direction == 0)
        mProgressUnit->SetState(RightDisable_state);
    else
        mProgressUnit->SetState(Normal_state);
}

// The sub-function's message is tested first and does not end the handling, because the same
// message may also be the main function's notice. Ticks and step messages are consumed here and do
// not reach the base.
void UTouchPadBottomButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // Just the low byte is compared, so the high byte may carry other data: 0x0119 is a change
    // notice as much as 0x0019.
    const bool changeNotice = (msg->WParam & 0xFF) == kChangeNotice;
    if (m_nSubOutMsg != 0 && msg->Message == m_nSubOutMsg)
    {
        if (changeNotice)
        {
            SetSubParamStr(msg->LParam);
            UpdateButtonState(msg->LParam);
        }
        else
        {
            UParamTouchPadButton::HandleSyncMessage(msg);
        }
        // The same message may be the button's own notice as well.
    }
    if (GetOutMsg() != 0 && msg->Message == GetOutMsg())
    {
        if (changeNotice)
        {
            // SetResult does nothing on a button without a formatter, but the highlight still
            // starts.
            SetResult(msg->LParam);
            StartHighlight();
        }
        else if (msg->Message != m_nSubOutMsg)
        {
            // A message shared with the sub-function was already passed to the base above; the
            // condition keeps it from being handled there twice.
            UParamTouchPadButton::HandleSyncMessage(msg);
        }
        return;
    }
    if (m_nSubOutMsg != 0 && msg->Message == m_nSubOutMsg)
        return;
    if (msg->Message == MSG_TIME_TICK)
    {
        if (m_bHighlight)
            AdvanceHighlight(msg->LParam);
        return;
    }
    if (msg->Message == PUB_FUNCTION_STEPPED)
    {
        // Steps of all functions arrive under this one message, and lParam tells which function
        // was stepped.
        if (msg->LParam == GetFuncId())
            OnStepped(msg);
        return;
    }
    UParamTouchPadButton::HandleSyncMessage(msg);
}
