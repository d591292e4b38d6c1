#pragma once

#include "UAnimationProcessor.h"

class UGraphObject;

// The slide of the shadow's menu panel: places the panel at the position
// along x, keeping its y.
class ZUF_GUI_EXPORT UTouchPadShadowPanelAnimationProcessor : public UAnimationProcessor
{
public:
    UTouchPadShadowPanelAnimationProcessor(UGraphObject* panel, int origin, int backward, int forward,
                                           int critical, UOrientation orientation);
    UTouchPadShadowPanelAnimationProcessor(const UTouchPadShadowPanelAnimationProcessor&) = default;
    UTouchPadShadowPanelAnimationProcessor& operator=(const UTouchPadShadowPanelAnimationProcessor&) = default;
    ~UTouchPadShadowPanelAnimationProcessor() override;

    void DoMove(int position) override;

private:
    UGraphObject* m_pGraphObj; // not owned; owns the processor
};
