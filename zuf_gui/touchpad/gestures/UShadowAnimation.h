#pragma once

#include "UObject.h"
#include "URect.h"
#include "ZufGuiExport.h"

struct UGestureInfo;
class UAnimationProcessorForShadow;
class UWidget;

// The base of the slides that pull the shadow (the live mirror of the main
// screen's image area) onto the touch panel and push it off again. Holds
// the state the shadow's slides share: the mirror widget and whether the
// shadow may be left now. The slides take the process's touch-animation
// token at the first event of their gesture and give it back when they
// come to rest.
class ZUF_GUI_EXPORT UShadowAnimation : public UObject
{
public:
    enum : int
    {
        MSG_TOUCH_GESTURE = 0x10000A6,
        MSG_LEAVE_SHADOW = 0x10000E5,
        MSG_TOUCH_USER_CHANGED = 0x10000AA,
        CriticalOffset = 270,
    };

    explicit UShadowAnimation(UObject* parent);
    ~UShadowAnimation() override;
    UShadowAnimation(const UShadowAnimation&) = delete;
    UShadowAnimation& operator=(const UShadowAnimation&) = delete;

    const char* GetClassName() const override { return "UShadowAnimation"; }

    // Makes or places the mirror widget for the slide.
    virtual void ConstructWidget() = 0;
    // The slide is about to start.
    virtual void BeforeGestureBegin() = 0;
    // The slide has come to rest.
    virtual void AfterAnimationEnd() = 0;
    // Places the mirror widget for a position of the slide.
    virtual void MoveWidget(int position) = 0;
    // The part of the main screen to mirror.
    virtual URect GetSyncArea();

    // The mirror widget, owned by the slides; null when the shadow is not
    // built.
    static UWidget* GetSyncWidget() { return m_pWidget; }
    static void SetSyncWidget(UWidget* widget) { m_pWidget = widget; }
    // The mirror widget exists and is visible.
    static bool IsShadowMode();
    static void SetCanBeOperate(bool can) { mCanBeOperate = can; }
    static bool GetCanBeOperate() { return mCanBeOperate; }
    // Tests: deletes the mirror widget, allows leaving the shadow and gives
    // the touch-animation token back.
    static void ResetForTesting();

    UAnimationProcessorForShadow* GetProcessor() const { return m_pProcessor; }
    bool IsGestureActive() const { return m_bGestureActive; }
    int GetShadowAreaHeight() const { return m_nShadowAreaHeight; }
    int GetShadowAreaWidth() const { return m_nShadowAreaWidth; }

    // Whether the shadow may be left now (false while the page switcher
    // waits to open an image).
    static bool mCanBeOperate;

protected:
    // The shadow layer's rectangle and size as they are now.
    void ReadLayer();
    // The first event of a gesture: takes the token unless it is taken or
    // the shadow's state forbids the slide (shadowMustBeShown tells which
    // state allows it). False when the event is dropped; the later events
    // of a gesture whose first event was dropped are dropped too.
    bool TakeToken(const UGestureInfo& info, bool shadowMustBeShown);
    // The end of a slide: the gesture is over, the token free.
    void GiveTokenBack();
    // A gesture that ends before the slide starts moving gives back the
    // token it took.
    void EndUnmovedGesture(const UGestureInfo& info);
    // 0x10000AA stops the slide while one is under way.
    void FollowUserChanges(bool follow);
    void StopIfAnimating();
    // The mirror widget at (0, top + position - bottom) of the layer.
    void PlaceWidget(int position);
    static void DeleteSyncWidget();
    // The shadow mode's changes, under "zuvavir.state".
    static void LogState(const char* text);
    // The slide's steps, under "zuvavir.zuf.gui".
    static void LogSlide(const char* format, int value);
    static void LogSlide(const char* text);

    static UWidget* m_pWidget;

    int m_nShadowAreaHeight = 0;
    int m_nShadowAreaWidth = 0;
    bool m_bInShadow = false;
    URect m_LayerRect;
    bool m_bGestureActive = false;
    UAnimationProcessorForShadow* m_pProcessor = nullptr;
    // Set by BeforeGestureBegin: the gesture in progress moved the slide.
    bool m_bSlideStarted = false;
    // This slide holds the touch-animation token.
    bool m_bTookToken = false;
    // The gesture in progress began while the slide was not allowed.
    bool m_bGestureDropped = false;

private:
    bool m_bFollowingUserChanges = false;
};
