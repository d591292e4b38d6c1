#pragma once

#include "USubMeasMsgProcessor.h"

// Recalculation of a store after the averaging of the gestational age
// changed.
class GAUGEWORK_EXPORT UDBManageProcessor : public USubMeasMsgProcessor
{
public:
    using USubMeasMsgProcessor::USubMeasMsgProcessor;

    bool OnMessage(UMessage* p_msg) override;
};
