#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UBaseMeasController;
class UBaseMeasOpDef;
class UMeasResultAssignStrategy;

// Walks a calculation controller's sub controllers in step with the usable
// sub ops of the target op and of the source op, and runs one action per
// step whose sub controller exists.
class GAUGEWORK_EXPORT UTravelExeHelper
{
public:
    UTravelExeHelper(UMeasResultAssignStrategy* p_strategy, UBaseMeasController* p_controller,
                     UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst, int32_t n_seq_index);
    UTravelExeHelper(const UTravelExeHelper&) = default;
    UTravelExeHelper& operator=(const UTravelExeHelper&) = default;

    // The answer of the last action run; false when the controller is no
    // calculation controller or no step ran.
    virtual bool Execute();
    virtual ~UTravelExeHelper();
    virtual bool ExecuteImp(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst) = 0;

protected:
    UMeasResultAssignStrategy* m_pStrategy; // not owned
    int32_t m_nSeqIndex;
    UBaseMeasOpDef* m_pSrcOpDef;
    UBaseMeasController* m_pController;
    UBaseMeasOpDef* m_pDstOpDef;
};
