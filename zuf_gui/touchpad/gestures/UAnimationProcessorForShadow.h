#pragma once

#include "UAnimationProcessor.h"

class UShadowAnimation;

// The vertical slide of the shadow's mirror: hands the positions and the
// start and end of the slide to its animation. A lifted finger completes
// the slide when it was fast enough or went past the critical distance.
class ZUF_GUI_EXPORT UAnimationProcessorForShadow : public UAnimationProcessor
{
public:
    UAnimationProcessorForShadow(UShadowAnimation* owner, int origin, int backward, int forward, int critical,
                                 UOrientation orientation);
    UAnimationProcessorForShadow(const UAnimationProcessorForShadow&) = default;
    UAnimationProcessorForShadow& operator=(const UAnimationProcessorForShadow&) = default;
    ~UAnimationProcessorForShadow() override;

    void AfterGestureEnd() override;
    void DoMove(int position) override;
    void BeforeGestureBegin() override;
    void AfterAnimationEnd() override;

private:
    UShadowAnimation* m_pObj; // not owned; owns the processor
};
