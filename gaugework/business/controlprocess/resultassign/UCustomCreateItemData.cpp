/*
 * Gives both id maps equal room and empties the parameters on destruction.
 */
#include "UCustomCreateItemData.h"

UCustomCreateItemData::UCustomCreateItemData()
    : m_pOpIdMap(std::make_unique<UMeasMap>(s_nMapRoom)), m_pItemIdMap(std::make_unique<UMeasMap>(s_nMapRoom))
{
}

UCustomCreateItemData::~UCustomCreateItemData() { m_ParamHolder.clear(); }
