#pragma once

#include "UShadowAnimation.h"

class UCascadingShadowData;

// Pulls the shadow down from the top edge of the touch panel: a vertical
// swipe slides the mirror widget into view, and a completed slide puts the
// touch panel into shadow mode. Gestures are ignored in the expanded image
// mode.
class ZUF_GUI_EXPORT UShadowEnterAnimation : public UShadowAnimation
{
public:
    enum : int
    {
        MSG_IMAGE_MODE = 0x10000D4,
        MSG_NEW_SHADOW_DATA = 0x10000EA,
        MSG_SHADOW_DATA_CHANGED = 0x10000EC,
        MSG_SHADOW_ENTERED = 0x100009E,
        MSG_SHADOW_ENTERED_2 = 0x10000A2,
        // The wParam of 0x10000A6 for a pull.
        PullGesture = 1,
        Image_Standard_Type = 0,
        Image_Expand_Type = 1,
        SynTime = 40,
    };

    explicit UShadowEnterAnimation(UObject* parent);
    ~UShadowEnterAnimation() override;

    const char* GetClassName() const override { return "UShadowEnterAnimation"; }
    void HandleSubscribedMessage(UMessage* msg) override;

    void ConstructWidget() override;
    void BeforeGestureBegin() override;
    void AfterAnimationEnd() override;
    void MoveWidget(int position) override;
    // The standard or the expanded image area, by the image mode.
    URect GetSyncArea() override;
    // In the expanded image mode: the layer and the slide's end as they are
    // now.
    void UpdateSyncArea();

    int GetImageMode() const { return mImageModeType; }
    UCascadingShadowData* GetShadowData() const { return m_pShadowData; }

private:
    void OnPull(UGestureInfo* info);
    void OnNewShadowData(const UCascadingShadowData* data);

    int mImageModeType = Image_Standard_Type;
    UCascadingShadowData* m_pShadowData = nullptr;
};
