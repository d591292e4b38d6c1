#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"
#include "UTouchPadProgressBar.h"

#include <cstdint>
#include <string>

class UCurProgressParam;
class UProgressTouchPadUnit;
class USingleSideTouchPadButton;

// A touch-panel parameter button for a value that is one position out of a
// known number of positions, stepped with a left ("minus") and a right
// ("plus") side button. It keeps its look (one of the progress states) in
// step with the parameter, lights up for a while after each press, lets its
// bar blink when a press pushes against an end, and posts the steps as UI
// events. The skin's delegate for its type code draws it.
class HALDEN_EXPORT UProgressTouchPadWidget : public UParamTouchPadButton
{
public:
    static constexpr int kType = 211;
    static constexpr int left_button_id = 34817;
    static constexpr int right_button_id = 34818;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    // Child mail of a side button: lParam the mouse message behind it.
    static constexpr int MAIL_MOUSE = 0x1002004;
    // Child mail: a child's state changed.
    static constexpr int MAIL_CHILD_STATE = 0x1002009;
    static constexpr int MSG_LB_DOWN = 0x1001035;
    static constexpr int MSG_LB_UP = 0x1001036;
    // Requests to the parameter's owner.
    static constexpr short kCodeValue = 9;
    static constexpr short kCodeProgress = 34;
    static constexpr short kCodePercentage = 35;
    // The UI event kind that steps a function.
    static constexpr int kUiStep = 4;
    static constexpr int kSideWidth = 91;

    // The last argument is not used.
    UProgressTouchPadWidget(UObject* parent, int x, int y, int width, int height, int unused);
    ~UProgressTouchPadWidget() override;

    int GetType() const override { return kType; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    // The parameter set-up, then the record, the percentage and the side
    // buttons from the owner.
    void InitParam() override;
    // Reports a missing formatter, then shows the new value.
    void OnUpdateCurrentData(UMessage* msg) override;
    // The image of the current state; null when its name is empty.
    const char* GetPasteImgName() override;
    bool CanBeEdit() const override { return true; }

    // --- operation the kinds override ----------------------------------------------------
    // The look from the enabled state, the record's total, the percentage
    // and the held side button.
    virtual void SetCurrentState();

    // Enables the side buttons by the percentage (both disabled for a
    // total of 1), then the state and a repaint.
    void ChangeSideButtonEnable(int percent);
    // Fills the record from the parameter and hands it to the unit, and
    // the value and percentage to the bar.
    void SetCurrProgress();
    // The image set: the 3D/4D one for a height of exactly 90.
    void InitialUIRes();
    // The value string becomes the record's parameter text.
    void SetNeedShowString(bool need) { m_bNeedShowString = need; }
    bool IsNeedShowString() const { return m_bNeedShowString; }

    ProgressTouchPadWidgetState GetCurrentState() const { return m_eCurState; }
    int GetPercentage() const { return m_nLastPercentage; }
    bool IsPressed() const { return m_bPressed; }
    bool IsHighlighted() const { return m_bHighLight; }
    const char* GetStateImgName(ProgressTouchPadWidgetState state) const;
    USingleSideTouchPadButton* GetLeftButton() const { return m_pLeftButton; }
    USingleSideTouchPadButton* GetRightButton() const { return m_pRightButton; }
    UProgressTouchPadUnit* GetProgressUnit() const { return m_pProgressUnit; }
    UTouchPadProgressBar* GetProgressBar() const { return m_pProgressBar; }
    UCurProgressParam* GetProgressRecord() const { return m_pCurProgress; }

protected:
    long long AskOwner(short code, long long lParam = 0);
    int AskPercentage();
    // A step as a UI event, unless in edit mode.
    void PostStep(long long amount);
    // The widget owns both; the ones there were are freed.
    void SetProgressUnit(UProgressTouchPadUnit* unit);
    void SetProgressBar(UTouchPadProgressBar* bar);
    void StorePercentage(int percent) { m_nLastPercentage = percent; }
    // The state the widget takes when its value is set from outside.
    ProgressTouchPadWidgetState RestingState(bool rightEndNeedsTotal);
    void SetState(ProgressTouchPadWidgetState state) { m_eCurState = state; }

private:
    void OnSidePress(bool left);
    void RestartHighlight();
    void OnHighlightTick(long long elapsed);
    bool RightEnd(int percent) const;

    USingleSideTouchPadButton* m_pLeftButton = nullptr;
    USingleSideTouchPadButton* m_pRightButton = nullptr;
    UProgressTouchPadUnit* m_pProgressUnit = nullptr;
    UTouchPadProgressBar* m_pProgressBar = nullptr;
    int32_t m_nLastPercentage = 0;
    ProgressTouchPadWidgetState m_eCurState = Normal_state;
    std::string m_strImgNames[Max_State];
    bool m_bPressed = false;
    bool m_bNeedShowString = false;
    UCurProgressParam* m_pCurProgress = nullptr;
    bool m_bHighLight = false;
    int32_t m_nHighLightTime = 0;
    // Which side button is held, for the pressed looks.
    bool m_bLeftHeld = false;
    bool m_bRightHeld = false;
};
