#pragma once

#include "GaugeworkExport.h"

struct UMessage;
class UMeasManager;

// One link of the measurement manager's processor chain: it takes a group
// of related messages. OnMessage answers true when it consumed the message
// (the walk ends there); it may rewrite the message and still answer false.
class GAUGEWORK_EXPORT USubMeasMsgProcessor
{
public:
    explicit USubMeasMsgProcessor(UMeasManager* p_manager) : m_pMeasManager(p_manager) {}
    virtual ~USubMeasMsgProcessor() = default;
    USubMeasMsgProcessor(const USubMeasMsgProcessor&) = default;
    USubMeasMsgProcessor& operator=(const USubMeasMsgProcessor&) = default;

    virtual bool OnMessage(UMessage* p_msg) = 0;

protected:
    UMeasManager* m_pMeasManager;
};
