#pragma once

#include "UCurProgressParam.h"
#include "UMultiButtonElem.h"
#include "ZufGuiExport.h"

class U3AreaMultiEncoderAcceleratorStrategy;
class UParamToStr;

// A multi-function button that shows a parameter and steps it: a press
// steps by one, an encoder turn by its accelerated detents, each as a UI
// event of the function. The value comes from the function's owner object
// (its destination): asked with the input message (code 9 the raw value,
// 34 the progress) and learnt from its output message (code 25).
class ZUF_GUI_EXPORT UParamMultiButton : public UMultiButtonElem
{
public:
    // The low byte of the input message's wParam.
    static constexpr short CODE_GET_VALUE = 9;
    static constexpr short CODE_GET_PROGRESS = 34;
    // The low byte of the output message's wParam when the value changed.
    static constexpr short CODE_VALUE_CHANGED = 25;
    // Published while a parameter is being changed: wParam the direction,
    // lParam the function id.
    static constexpr int MSG_PARAM_MODIFYING = 0x1000032;

    // An empty button: undefined function and click function, no
    // formatters and no progress parameter.
    UParamMultiButton();
    UParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId, const UParamToStr* secondToStr,
                      UCurProgressParam::ProgressType progressType, bool showCaption, bool showParam);
    // The same with progress type 1; the first flag is not used.
    UParamMultiButton(int funcId, const UParamToStr* paramToStr, int clickFuncId, const UParamToStr* secondToStr,
                      bool unused, bool showCaption, bool showParam);
    ~UParamMultiButton() override;

    UParamMultiButton(const UParamMultiButton&) = delete;
    UParamMultiButton& operator=(const UParamMultiButton&) = delete;

    const char* GetClassName() const override { return "UParamMultiButton"; }
    // 116 in the normal style, 108 in any other.
    int GetType() const override { return GetMultiButtonUiStyle() != UI_STYLE_DIALOG ? 108 : 116; }
    // The owner's value changes and the modifying notices, then the base.
    void HandleSyncMessage(UMessage* msg) override;
    // The click function when there is one, else a step up.
    void OnClick() override;
    // One step (directions 0 and 1 only, not while disabled), then the press
    // highlight.
    void Pressed(MultiButtonDirection direction) override;
    // The accelerated step of count detents, without press highlight.
    void OnRotation(MultiButtonDirection direction, int count) override;
    // The caption and the value, split in two lines at the first "//".
    UStringArray* GetDisplayText() override;
    // The progress parameter's text.
    UString GetDisplayImageName() override;
    // The current index over the total for an integer parameter, else 0.
    virtual float GetProgressRate();
    // The integer parameters may be shown as a position.
    bool IsFigure() const;

    using UMultiButtonElem::GetParamColor;
    // The colour set for the button's function, if any.
    bool GetParamColor(unsigned& colour) const;
    // Sets (or replaces) the colour of a function for every parameter
    // button of the process.
    static void SetParamColor(int funcId, unsigned colour);

    bool IsShowCaption() const { return mShowCaption; }
    void SetShowCaption(bool show) { mShowCaption = show; }
    bool IsShowParam() const { return mShowParam; }
    void SetShowParam(bool show) { mShowParam = show; }
    bool IsRotate() const { return mRotate; }
    void SetRotate(bool rotate) { mRotate = rotate; }
    int GetClickFuncId() const { return mClickFuncId; }
    const UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    const UParamToStr* GetSecondParamToStr() const { return m_pSecondParamToStr; }
    // The last text of the formatter; null when there is none.
    const char* GetParamStr() const { return m_pParamStr; }
    // Null for an empty button.
    UCurProgressParam* GetCurProgressParam() const { return m_pProgressParam; }
    int GetDestId() const { return mDestId; }
    int GetMsgIn() const { return mMsgIn; }
    int GetMsgOut() const { return mMsgOut; }

protected:
    // Reads the function and asks its owner for the progress and the value;
    // takeEnableState also enables the button for an enabled function.
    void InitFromFunction(bool takeEnableState);
    // Asks the owner for progress (when the progress type asks for it) and
    // repaints.
    void InitCurrentValuePosi();
    // Replaces the function, formatters and progress parameter, after
    // leaving the old function's output message.
    void ResetParam(int funcId, const UParamToStr* paramToStr, int clickFuncId, const UParamToStr* secondToStr,
                    UCurProgressParam::ProgressType progressType, bool showCaption);
    // A step of the signed amount as a UI event and the modifying notice.
    void PutStep(MultiButtonDirection direction, int amount);

private:
    // A fresh progress from the owner, keeping the content state; false
    // when it brings no text.
    bool UpdateCurrentValue();
    void OnValueChanged(const UMessage* msg);
    void SetParamStr(char* text);
    bool AsksProgress() const;

    UCurProgressParam* m_pProgressParam = nullptr;
    bool mShowCaption = false;
    int mClickFuncId = FUNCID_UNDEF;
    const UParamToStr* m_pSecondParamToStr = nullptr;
    const UParamToStr* m_pParamToStr = nullptr;
    char* m_pParamStr = nullptr;
    int mDestId = 0;
    int mMsgIn = 0;
    int mMsgOut = 0;
    bool mRotate = true;
    bool mShowParam = true;
    U3AreaMultiEncoderAcceleratorStrategy* m_pAccelerator = nullptr;
};
