#pragma once

#include "UTouchPadButton.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UKeyResApplicant;
class UMultiEncoderResApplicant;
class UTouchPadFuncButtonEffectiveTimer;
struct UFuncEnState;

// A touch-panel button bound to one function of the function library by
// its id. Its release publishes the function (0x1000032) before the click
// mail; its enabled state follows the function-enable broadcasts. A button
// that can be an encoder takes the touch panel's encoders and the key
// "Update" for five seconds from a press (each press and each encoder input
// starting the five seconds again): encoder turns and key presses then step
// the function through the UI queue, and a tip above the button says so.
// The use ends when the time is up, when something else is clicked, when
// the encoder manager suspends it, or when the button is moved. Main task
// only.
class ZUF_GUI_EXPORT UFuncTouchPadButton : public UTouchPadButton
{
public:
    enum : int
    {
        MSG_FUNC_ENABLE = 0x100000E,
        PUB_MOUSE_TAKEN = 0x1000060,
        MSG_RES_SUSPENDED = 0x1001040,
        MSG_ENCODER_ROTATION = 0x100100D,
        MSG_ENCODER_KEY_DOWN = 0x100118A,
        PUB_FUNCTION_RELEASED = 0x1000032,
        ID_ENCODER_MANAGER = 0x100102D,
        ID_KEY_MANAGER = 0x1000026,
    };
    static constexpr unsigned kEffectiveTime = 5000000;
    // The UI event value of a function step.
    static constexpr int kUiStep = 4;
    static constexpr short kEncoderIncrease = 2;
    static constexpr short kEncoderDecrease = 3;

    UFuncTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    UFuncTouchPadButton(UObject* parent, int id, int x, int y, int width, int height, int funcId);
    // An encoder use still running ends with the button.
    ~UFuncTouchPadButton() override;

    int GetFuncId() override;
    // The enable broadcast, and the ends of the encoder use.
    void HandleSyncMessage(UMessage* msg) override;
    // Encoder turns and key presses while the encoders are the button's.
    void HandleMessage(UMessage* msg) override;
    // Under the UI log text, else the caption, else the function's name.
    void LogUI(const char* action) override;
    void MoveBy(const UPoint& d) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;

protected:
    // "func_serialize_title", "func_serialize_id" and "is_encoder" after
    // the touch-panel button's keys.
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    // --- operations the button kinds override, in this order ---------------------
    virtual void SetFuncId(int funcId);
    // For the button's function and another state than its own: takes the
    // state and answers true.
    virtual bool CheckEnable(const UFuncEnState* state);
    // The tip above the button, on the screen's layer 3; null without one.
    virtual UWidget* CreateTipWidget();
    // A click on anything but the button and its children ends the encoder
    // use.
    virtual void OnAllMouseClickOperete(UMessage* msg);
    // Direction 2 steps the function forward, 3 back, by the steps.
    virtual void HandleRotationMessage(UMessage* msg);
    virtual void HandleKeyDownMessage(UMessage* msg);

    // --- plain operations ----------------------------------------------------------------
    void SetCanBeEncoder(bool can) { m_bCanBeEncoder = can; }
    bool CanBeEncoder() const { return m_bCanBeEncoder; }
    bool IsActivedByEncoder() const { return m_bActivatedByEncoder; }
    UWidget* GetTipWidget() const;
    UTouchPadFuncButtonEffectiveTimer* GetEffectiveTimer() const { return m_pEffectiveTimer; }
    UMultiEncoderResApplicant* GetEncoderApplicant() const { return m_pEncoderApplicant; }
    UKeyResApplicant* GetKeyApplicant() const { return m_pKeyApplicant; }

private:
    friend class UTouchPadFuncButtonEffectiveTimer;

    void Init();
    void CaptureRes();
    void ReleaseRes();
    void OnEffectiveTimeOut();
    // The use ended: resources back, the button shows it.
    void EndEncoderUse();
    // An encoder input or a press: the use goes on for the full time again.
    void RestartEffectiveTime();
    // The tip, unless the tree it hangs in has freed it already.
    void FreeTipWidget();
    // The system-unmask list of encoder buttons handed to the library.
    void ChangeSystemUnmask(bool add);

    int32_t m_nFuncId;
    UWidget* m_pTipWidget = nullptr;
    UMultiEncoderResApplicant* m_pEncoderApplicant = nullptr;
    UKeyResApplicant* m_pKeyApplicant = nullptr;
    bool m_bActivatedByEncoder = false;
    bool m_bCanBeEncoder = false;
    UTouchPadFuncButtonEffectiveTimer* m_pEffectiveTimer = nullptr;
    // The tip's registered id, by which its end is noticed.
    int m_nTipWidgetId = 0;
};
