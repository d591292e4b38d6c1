/*
 * Builds the five built-in processors, all around the same manager, and offers each message to
 * them in turn. Because the first taker ends the walk, the order of the pushes decides who wins
 * when two processors would accept the same message. Registered processors are asked last and are
 * deleted together with the built-in ones.
 */
#include "UMeasMsgProcessor.h"

#include "UDBManageProcessor.h"
#include "UException.h"
#include "UMeasManager.h"
#include "UMeasOuterChangeMsgProcessor.h"
#include "UMeasParamMsgProcessor.h"
#include "UMeasStartMsgProcessor.h"
#include "UMeasTouchMsgProcessor.h"
#include "USubMeasMsgProcessor.h"

UMeasMsgProcessor::UMeasMsgProcessor(UMeasManager* p_manager) : m_pMeasManager(p_manager)
{
    m_vecProcessors.push_back(new UMeasOuterChangeMsgProcessor(p_manager));
    m_vecProcessors.push_back(new UMeasStartMsgProcessor(p_manager));
    m_vecProcessors.push_back(new UDBManageProcessor(p_manager));
    m_vecProcessors.push_back(new UMeasParamMsgProcessor(p_manager));
    m_vecProcessors.push_back(new UMeasTouchMsgProcessor(p_manager));
}

UMeasMsgProcessor::~UMeasMsgProcessor()
{
    for (USubMeasMsgProcessor* p_processor : m_vecProcessors)
        delete p_processor;
    m_vecProcessors.clear();
}

void UMeasMsgProcessor::RegisterMsgProcessor(USubMeasMsgProcessor* p_processor)
{
    ZUF_ASSERT(p_processor);
    if (p_processor != nullptr)
        m_vecProcessors.push_back(p_processor);
}

void UMeasMsgProcessor::ProcessMsg(UMessage* p_msg)
{
    // By index: a processor may register another while it runs.
    for (size_t i = 0; i < m_vecProcessors.size(); ++i)
    {
        // The size is read on each turn, so a processor appended during this call is still offered
        // the current message.
        if (m_vecProcessors[i]->OnMessage(p_msg))
            return;
    }
    m_pMeasManager->OnCurStateMsg(p_msg);
}
