/*
 * Forwards each response to the block's EndHighlight, and unregisters itself on destruction so
 * none follows.
 */
#include "UBtnAdjustTimer.h"

#include "UAdjustBtnBlock.h"

UBtnAdjustTimer::UBtnAdjustTimer(UAdjustBtnBlock* block) : UInterrupt("UBtnAdjustTimer"), m_pBlock(block) {}

UBtnAdjustTimer::~UBtnAdjustTimer()
{
    Unregister();
}

void UBtnAdjustTimer::Response()
{
    if (m_pBlock != nullptr)
        m_pBlock->EndHighlight();
}
