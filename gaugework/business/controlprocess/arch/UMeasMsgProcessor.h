#pragma once

#include "GaugeworkExport.h"

#include <vector>

struct UMessage;
class UMeasManager;
class USubMeasMsgProcessor;

// The manager's chain of message processors, in calling order: outer
// changes, starts, store recalculation, parameters, touch panel, then
// whatever a program registers. The first processor that takes a message
// ends the walk; what none takes goes to the manager's current state.
class GAUGEWORK_EXPORT UMeasMsgProcessor
{
public:
    explicit UMeasMsgProcessor(UMeasManager* p_manager);
    ~UMeasMsgProcessor();
    UMeasMsgProcessor(const UMeasMsgProcessor&) = delete;
    UMeasMsgProcessor& operator=(const UMeasMsgProcessor&) = delete;

    // Appends the processor to the end of the chain, which owns it from
    // then on. Null is reported and ignored.
    void RegisterMsgProcessor(USubMeasMsgProcessor* p_processor);
    // The walk: the processors in order until one takes the message, else
    // the manager's current state.
    void ProcessMsg(UMessage* p_msg);

    const std::vector<USubMeasMsgProcessor*>& GetProcessors() const { return m_vecProcessors; }

private:
    UMeasManager* m_pMeasManager;
    std::vector<USubMeasMsgProcessor*> m_vecProcessors;
};
