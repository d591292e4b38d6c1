#pragma once

#include "UButton.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UMultiButtonPressInterrupt;
class UStringArray;

// How a multi-function button lays out its content: a code copied from its
// spec that the host's painter reads; the buttons give it no meaning.
enum UMultiButtonDisplayType : int32_t
{
};

// Which way a press or an encoder turn steps a parameter.
enum MultiButtonDirection : int32_t
{
    MultiButton_Up = 0,
    MultiButton_Down = 1,
};

// One multi-function button: it stands for one function of the function
// library and shows whether it is pressed or being modified. Presses and
// encoder turns become UI events of the function (the buttons never change
// a value themselves); the host's painter reads the display accessors.
// Built without a parent, id -1, at 0,0; the host places it.
class ZUF_GUI_EXPORT UMultiButtonElem : public UButton
{
public:
    static constexpr int FUNCID_UNDEF = -10;
    // The idle message that counts down the modifying highlight (lParam:
    // elapsed time in 10-ms units).
    static constexpr int MSG_IDLE = 0x1000002;
    // Functions turned on or off: wParam low byte the count, high byte the
    // off-state; lParam an array of 32-bit function ids.
    static constexpr int MSG_FUNC_ON_OFF = 0x100000d;
    // Functions enabled or disabled: wParam the count; lParam an array of
    // UFuncEnState records.
    static constexpr int MSG_FUNC_ENABLE_STATE = 0x100000e;
    // Published: a multi-button was operated (wParam 0, lParam 0).
    static constexpr int MSG_OPERATED = 0x1000077;
    // Sent to the multi-button resource manager when the button repaints.
    static constexpr int MSG_REPAINT_NOTICE = 0x100116e;
    static constexpr int ID_MULTIBUTTON_RES_MANAGER = 0x1001038;
    // The UI event kinds a button puts for its function.
    static constexpr int UI_EXECUTE = 2;
    static constexpr int UI_STEP = 4;

    explicit UMultiButtonElem(int funcId);
    ~UMultiButtonElem() override;

    const char* GetClassName() const override { return "UMultiButtonElem"; }
    int GetType() const override { return 119; }
    // The function's on/off and enable notices; everything else goes to the
    // widget. The idle message counts down the modifying highlight.
    void HandleSyncMessage(UMessage* msg) override;
    // Style 0 takes the multi-button size, 2 the touch-pad soft-key size.
    void SetUiStyle(UUIStyleType style) override;
    // Tells the multi-button resource manager first when the layout asks
    // for it.
    void InvalidateRegion(const URegion* r) override;
    using UButton::GetWidgetState;
    // 1 disabled, else 4 while pressing or modifying, else 0.
    UWidgetState GetWidgetState() override;

    // An encoder turn of count detents: the operation notice, then count
    // presses.
    virtual void OnRotation(MultiButtonDirection direction, int count);
    virtual void OnClick() {}
    // The press highlight.
    virtual void Pressed(MultiButtonDirection direction);
    virtual void UnPressed() {}
    // The end of the press highlight (the press interrupt fired).
    virtual void HandlePressed();
    // The lines shown, as a new array the caller frees: the caption, or
    // none for the undefined function.
    virtual UStringArray* GetDisplayText();
    // No display image in the base class.
    virtual UString GetDisplayImageName() { return UString(); }
    // No clip image.
    virtual const char* GetClipImgName() { return ""; }

    // The caption colour of the state from the layout file.
    int GetTitleColor();
    unsigned GetParamColor();
    const char* GetProgressImgName();

    int GetFuncId() const { return mFuncId; }
    void SetFuncId(int funcId) { mFuncId = funcId; }
    int GetItemIndex() const { return mItemIndex; }
    void SetItemIndex(int index) { mItemIndex = index; }
    UMultiButtonDisplayType GetMultiButtonDisplayType() const { return mDisplayType; }
    void SetMultiButtonDisplayType(UMultiButtonDisplayType type) { mDisplayType = type; }
    bool IsModifying() const { return mModifying; }
    bool IsPressing() const { return mPressing; }
    UUIStyleType GetMultiButtonUiStyle() const { return mUiStyle; }

protected:
    // Publishes the operation notice.
    void NotifyHasOperation();
    // The modifying highlight: shown until the idle count reaches the
    // highlight time, or until left on purpose.
    void OnEnterModifyingState();
    void OnExitModifyingState();
    UMultiButtonPressInterrupt* GetPressInterrupt() const { return m_pPressInterrupt; }
    void SetModifying(bool modifying) { mModifying = modifying; }
    void SetPressing(bool pressing) { mPressing = pressing; }
    // The layout key MULTIBUTTON_HEIGHTLIGHT_TIME, read once.
    static int HighlightTime();

private:
    void OnFuncOnOff(const UMessage* msg);
    void OnFuncEnableState(const UMessage* msg);
    void OnIdle(const UMessage* msg);

    int mFuncId;
    UUIStyleType mUiStyle = UI_STYLE_DIALOG;
    bool mModifying = false;
    bool mPressing = false;
    bool mIdleSubscribed = false;
    int mHighlightCount = 0;
    int mItemIndex = 0;
    UMultiButtonDisplayType mDisplayType = UMultiButtonDisplayType(0);
    UMultiButtonPressInterrupt* m_pPressInterrupt;
};
