#include "UModifyHelper.h"

#include "UMeasResultAssignStrategy.h"

UModifyHelper::~UModifyHelper() = default;

bool UModifyHelper::ExecuteImp(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    return m_pStrategy != nullptr && m_pStrategy->SaveResult(p_controller, p_src, p_dst, -1, m_nSeqIndex);
}
