#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UFontDescriptor;
class UMultiText;

// How urgent a system tip is: a warning, or any other value for a
// notification.
enum SysWarnLevel : int32_t
{
    SysWarn_Notification = 0,
    SysWarn_Warning = 1,
};

// A small floating box on the topmost layer that tells the user something:
// an optional title line and an information text on a background picture
// of its level. It appears at once at its place or slides there in steps
// of the time tick, and every tip hides for good on MSG_HIDE_ALL_TIPS.
class ZUF_GUI_EXPORT USysTip : public UWidget
{
public:
    enum : int
    {
        // Published: hide every system tip.
        MSG_HIDE_ALL_TIPS = 0x1000060,
        MSG_TIME_TICK = 0x1000002,
        // Pixels per step across and down.
        STEP_X = 24,
        STEP_Y = 18,
        // Tick units (10 ms) per step.
        STEP_TIME = 10,
    };

    // At (x, y) on the topmost layer, invisible until shown. A null or
    // empty title makes no title line; the information text must not be
    // empty (a null one is reported and taken as empty).
    USysTip(short x, short y, const char* title, const char* info);
    ~USysTip() override;

    const char* GetClassName() const override { return "USysTip"; }
    void HandleSyncMessage(UMessage* msg) override;

    // Sends the tip to (x, y), pulled back so that it stays on the screen
    // and above the footer: sliding there when animated, else at once.
    void StartStepDisplay(short x, short y);
    void SetNeedAnimation(bool need) { mNeedAnimation = need; }
    void SetTipLevel(SysWarnLevel level);
    SysWarnLevel GetTipLevel() const { return mTipLevel; }
    // The background picture's name for the current level.
    UString GetBkPic();

    UMultiText* GetTitleText() const { return mTitle; }
    UMultiText* GetInfoText() const { return mInfo; }
    int GetTargetX() const { return mTargetX; }
    int GetTargetY() const { return mTargetY; }
    bool IsStepping() const { return mStepping; }
    int GetStepTime() const { return mStepTime; }

protected:
    virtual void OperationLog4ShowUp();
    virtual void OperationLog4GoAway();
    void ResetInfoColor();
    void StopStep();

private:
    void OnTimeTick(long long units);
    // The size of a text in a font, wrapped by the tip's width rules.
    static void TextSize(const char* text, UFontDescriptor* font, short& width, short& height);

    int32_t mStepTime;
    int32_t mTargetX;
    int32_t mTargetY;
    int32_t mXDirection;
    int32_t mYDirection;
    bool mStepping;
    bool mNeedAnimation;
    UMultiText* mTitle;
    UMultiText* mInfo;
    SysWarnLevel mTipLevel;
};
