#pragma once

#include "USubMeasMsgProcessor.h"

#include <cstdint>

// The last built-in link of the chain: touch-panel events and the freeze
// state of the images.
class GAUGEWORK_EXPORT UMeasTouchMsgProcessor : public USubMeasMsgProcessor
{
public:
    using USubMeasMsgProcessor::USubMeasMsgProcessor;

    bool OnMessage(UMessage* p_msg) override;

    // The record published with 5418 (3): enter or leave one function's
    // touch-panel page. The caller owns it.
    struct UPageSwitchRecord
    {
        int32_t nFuncId;
        uint8_t bEnter;
        uint8_t bCallerOwned;
    };

private:
    // lParam points to an ordered map from function id to enter flag.
    void OnFreezeStatusChanged(long long n_param);
};
