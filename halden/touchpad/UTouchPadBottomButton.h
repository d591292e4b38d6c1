#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"
#include "UPoint.h"

#include <cstdint>
#include <string>

class UCurProgressParam;
class UFractionProgressTouchPadUnit;
class UProgressTouchPadUnit;
class UTouchPadPresetWidgetInfo;

// The common base of the bottom-bar buttons: a parameter button that shows
// its parameter as text and as a progress figure (a child the kinds make),
// may carry a second function (the sub-function) shown as a sub-caption
// with an on/off state, highlights the figure for a while after every
// change notice, and answers the console's multi-function buttons bound to
// the same function.
//
// The owner of the parameter is asked with synchronous messages on the
// function's input message: 9 the value, 34 fills the button's progress
// record, 35 the percentage. Change notices arrive on the output message
// with wParam low byte 25. Main task only.
class HALDEN_EXPORT UTouchPadBottomButton : public UParamTouchPadButton
{
public:
    enum ButtomButtonState : int32_t
    {
        BottomState_None = 0,
        // The sub-function is on (or a pop-up panel is open).
        BottomState_On = 1,
        BottomState_Off = 2,
    };
    enum : int
    {
        MSG_TIME_TICK = 0x1000002,
        PUB_FUNCTION_STEPPED = 0x1000032,
        PUB_MULTI_BUTTON_CLICKED = 0x10000CB,
        PUB_MULTI_BUTTON_STEPPED = 0x10000CC,
        PUB_SHOWN_FUNCTION = 0x10000CD,
    };
    static constexpr int kType = 94;
    static constexpr int kNoFunction = -10;
    static constexpr short kCodeSetValue = 4;
    static constexpr short kCodeValue = 9;
    static constexpr short kCodeProgress = 34;
    static constexpr short kCodePercentage = 35;
    static constexpr int kSubCaptionY = 35;

    UTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadBottomButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    void MouseLBDown(UMessage* msg) override;

protected:
    // "is_show_string" sets the need-show-string flag after the parameter
    // button's keys.
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    // With a sub-function its click, else a step up.
    void HandleKeyDownMessage(UMessage* msg) override;
    // Caption and ids from the function item, then the value, the progress
    // record, the percentage and the sub-function.
    void InitParam() override;
    void RefreshCurrentData() override;

    // --- operations the kinds override, in this order --------------------------------
    virtual void CloseButtonPanel() {}
    virtual void SetSubFuncId(int funcId) { m_nSubFuncId = funcId; }
    // Not owned.
    virtual void SetSubParamToStr(UParamToStr* formatter) { m_pSubParamToStr = formatter; }
    virtual void InitSubParam();

    // --- plain operations ----------------------------------------------------------------
    ButtomButtonState GetButtonState() const { return m_eButtonState; }
    // Off for 0, on otherwise.
    void UpdateButtonState(long long value);
    UCurProgressParam* GetCurrentProgressParam() const { return m_pCurProgress; }
    UProgressTouchPadUnit* GetProgressTouchPadUnit() const { return mProgressUnit; }
    bool GetNeedShowProgressTouchPadUnitCaption();
    void SetNeedShowProgressTouchPadUnitCaption(bool need);
    void SetNeedShowString(bool need) { m_bNeedShowString = need; }
    bool GetNeedShowString() const { return m_bNeedShowString; }
    void SetThreshholdState(bool on) { m_bThreshhold = on; }
    bool GetThreshholdState() const { return m_bThreshhold; }
    // Null without one.
    const char* GetSubCaption() const { return m_pSubCaption; }
    // (0, 0) without a sub-caption; centred across at y 35 otherwise.
    UPoint GetSubCaptionPosi() const;
    void SetSubParamStr(long long value);
    int GetSubFuncId() const { return m_nSubFuncId; }
    UParamToStr* GetSubParamToStr() const { return m_pSubParamToStr; }
    const std::string& GetSubFuncName() const { return m_strSubFuncName; }
    int GetSubOutMsg() const { return m_nSubOutMsg; }
    int GetSubInMsg() const { return m_nSubInMsg; }
    bool IsHighlighting() const { return m_bHighlight; }
    int GetHighlightTime() const { return m_nHighlightTime; }

protected:
    void SetResult(long long value);
    void SetCurrProgress();
    // Takes the figure over; the one before is freed.
    void SetProgressTouchPadUnit(UProgressTouchPadUnit* unit);
    void SetButtonState(ButtomButtonState state) { m_eButtonState = state; }
    // The owner's answer to one of the codes (wParam high byte 0).
    long long AskOwner(short code, long long lParam);
    // For the buttons that switch between functions: the function,
    // formatter and sub-function of the description become the button's,
    // and its "IsShowStr" property the need-show-string flag (false when
    // absent). InitParam is the caller's.
    void TakeFunctionOf(const UTouchPadPresetWidgetInfo& info);
    // Sends a code of the value protocol to the owner of another function
    // (its target, its input message, its wParam high byte).
    static long long AskFunctionOwner(UObject* sender, int funcId, short code, long long lParam);

private:
    // Steps 3 to 5 of InitParam: value text, progress record, percentage.
    void ShowCurrentValue();
    // The parameter text as the figure's caption.
    void CaptionFigure();
    // Asks the sub-parameter and shows it; false when its owner is gone.
    bool ShowSubValue();
    void StartHighlight();
    void AdvanceHighlight(long long units);
    void OnStepped(UMessage* msg);
    void PassPercentage(long long percent);

    UProgressTouchPadUnit* mProgressUnit = nullptr;
    // The figure again when it shows a percentage (null otherwise): noted
    // when the figure is set, not found out on every change notice.
    UFractionProgressTouchPadUnit* m_pFractionUnit = nullptr;
    bool m_bHighlight = false;
    int32_t m_nHighlightTime = 0;
    int32_t m_nSubFuncId = kNoFunction;
    UParamToStr* m_pSubParamToStr = nullptr;
    char* m_pSubCaption = nullptr;
    std::string m_strSubFuncName;
    int32_t m_nSubOutMsg = 0;
    int32_t m_nSubInMsg = 0;
    ButtomButtonState m_eButtonState = BottomState_None;
    UCurProgressParam* m_pCurProgress = nullptr;
    bool m_bNeedShowString = false;
    bool m_bThreshhold = true;
    // The notifications subscribed here (0: none), so that a second
    // InitParam neither doubles nor loses them.
    int32_t m_nSubscribedSubOutMsg = 0;
    int32_t m_nSubscribedPlainOutMsg = 0;
};
