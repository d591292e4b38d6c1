/*
 * Lets derived creators attach their default adapter to a record, doing nothing when either is
 * null.
 */
#include "UAbstactItemCreator.h"

#include "UCtrlData.h"

UAbstactItemCreator::~UAbstactItemCreator() = default;

void UAbstactItemCreator::RegisterDefalutAdapter(UCtrlData* data)
{
    if (m_pDefaultAdapter != nullptr && data != nullptr)
        data->AttachAdapter(m_pDefaultAdapter);
}
