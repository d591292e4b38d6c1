#pragma once

#include "USubMeasMsgProcessor.h"

// The first of the chain: notices that something outside measurement
// changed (exam mode, patient data, fetus count).
class GAUGEWORK_EXPORT UMeasOuterChangeMsgProcessor : public USubMeasMsgProcessor
{
public:
    using USubMeasMsgProcessor::USubMeasMsgProcessor;

    bool OnMessage(UMessage* p_msg) override;

private:
    // Publishes 5418 (2), leaves measurement and resets the root.
    void ResetManager();
    // The preset's SD display switch, stored and shown on the key.
    static void ApplySdDisplay();
};
