#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

#include <cstdint>
#include <string>

// The looks of a touch-panel progress widget and of its bar; the image
// names of both are indexed by it.
enum ProgressTouchPadWidgetState : int32_t
{
    Min_State = 0,
    LeftDisable_Left_Press_state = 1,
    LeftDisable_state = 2,
    LeftDisable_Right_Press_state = 3,
    Left_Press_state = 4,
    Normal_state = 5,
    Right_Press_state = 6,
    RightDisable_Left_Press_state = 7,
    RightDisable_state = 8,
    RightDisable_Right_Press_state = 9,
    Disable_Left_Press_state = 10,
    Disable_state = 11,
    Disable_Right_Press_state = 12,
    Max_State = 13,
};

// The drawing style a progress unit asks of its bar.
enum ProgressUiStyle : int32_t
{
    ProgressUiStyle_0 = 0,
    ProgressUiStyle_1 = 1,
};

// The filled bar of a touch-panel progress widget: a value out of a total
// and the look of its state. Pushed against an end it blinks between the
// end state and its pressed look for two alternations (the time tick sums
// the elapsed time), then rests in the end state. The skin's delegate for
// its type code draws it.
class HALDEN_EXPORT UTouchPadProgressBar : public UWidget
{
public:
    enum UIStyle : int32_t
    {
        Style_0 = 0,
        Style_1 = 1,
    };
    static constexpr int MAX_TWINKLE_COUNT = 2;
    static constexpr int MSG_TIME_TICK = 0x1000002;
    static constexpr int TYPE_STYLE_0 = 215;
    static constexpr int TYPE_STYLE_1 = 216;

    UTouchPadProgressBar(UObject* parent, short x, short y, short width, short height, bool inUnit);
    ~UTouchPadProgressBar() override;

    int GetType() const override;
    void HandleSyncMessage(UMessage* msg) override;

    // --- operations the kinds override ---------------------------------------------------
    virtual int GetCurrValue() const { return mCurrValue; }
    virtual void SetCurrValue(int value) { mCurrValue = value; }
    // Reports a value outside 0..total; stores 0 for a negative one and
    // at most the total otherwise.
    virtual void SetCurrentValue(int cur_val);
    virtual void SetTotal(int total) { mTotal = total; }
    virtual int GetCurrentValue() const { return mCurrValue; }
    virtual int GetTotal() const { return mTotal; }
    virtual void SetStyle(UIStyle style) { mStyle = style; }
    virtual bool IsBlink() const { return mBlink; }

    ProgressTouchPadWidgetState GetState() const;
    void SetState(ProgressTouchPadWidgetState state);
    // Null when the state's image name is empty.
    const char* GetFgImgName() const;
    const char* GetBgImgName() const;
    int GetTwinkleCount() const { return mTwinkleCount; }

private:
    void StopBlink();
    void OnTick(long long elapsed);

    int32_t mCurrValue = 0;
    int32_t mTotal = -1;
    UIStyle mStyle = Style_0;
    ProgressTouchPadWidgetState mCurrState = Normal_state;
    std::string mFgImgNames[Max_State];
    int32_t mBlinkTime = 0;
    bool mBlink = false;
    int32_t mTwinkleCount = 0;
    bool mInUnit;
};
