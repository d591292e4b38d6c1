#pragma once

#include "UMultiEncoderDispatchStrategy.h"
#include "ZufGuiExport.h"

// An encoder filter that hands a turn of several detents to the holder one
// detent at a time, optionally repainting the screen after each.
class ZUF_GUI_EXPORT UMultiEncStepOnDispatchStrategy : public UMultiEncoderDispatchStrategy
{
public:
    // The screen object and its repaint-now message.
    static constexpr int ID_SCREEN = 0x1001001;
    static constexpr int MSG_REPAINT_NOW = 0x1001006;

    explicit UMultiEncStepOnDispatchStrategy(bool repaintEachStep = false) : mRepaintEachStep(repaintEachStep) {}
    UMultiEncStepOnDispatchStrategy(const UMultiEncStepOnDispatchStrategy&) = default;
    UMultiEncStepOnDispatchStrategy& operator=(const UMultiEncStepOnDispatchStrategy&) = default;
    ~UMultiEncStepOnDispatchStrategy() override;

    UMultiEncoderDispatchStrategy* Clone() override;
    // False (the default delivery goes on) without a receiver or for a
    // count of 0 or less; else lParam becomes 1 and the receiver gets the
    // message once per detent.
    bool Dispatch(UMessage* msg) override;

    bool RepaintsEachStep() const { return mRepaintEachStep; }

private:
    bool mRepaintEachStep;
};
