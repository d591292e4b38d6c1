#pragma once

#include "UShadowAnimation.h"

// Pushes the shadow back up off the touch panel: a vertical swipe slides
// the mirror widget out of view, and a completed slide takes the touch
// panel out of shadow mode. 0x10000E5 with wParam 0 leaves at once.
class ZUF_GUI_EXPORT UShadowExitAnimation : public UShadowAnimation
{
public:
    enum : int
    {
        MSG_SHADOW_EXITED = 0x100009F,
        MSG_SHADOW_EXITED_2 = 0x10000A3,
        // The wParam of 0x10000A6 for a push.
        PushGesture = 2,
    };

    explicit UShadowExitAnimation(UObject* parent);
    ~UShadowExitAnimation() override;

    const char* GetClassName() const override { return "UShadowExitAnimation"; }
    void HandleSubscribedMessage(UMessage* msg) override;

    void ConstructWidget() override;
    void BeforeGestureBegin() override;
    void AfterAnimationEnd() override;
    void MoveWidget(int position) override;
    // Leaves shadow mode, when the shadow may be left now.
    void Exit();

private:
    void OnPush(UGestureInfo* info);
};
