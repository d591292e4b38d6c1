#pragma once

#include "UMeasResultAssignStrategy.h"

#include <cstdint>
#include <vector>

class UBaseMeasOpDef;

// Assignment of the general volume-flow study's results: the records of the
// study's sub controllers move onto one assignment controller of the target
// op, which takes over their channel; the sub controllers go.
class GAUGEWORK_EXPORT UVolFlowMeasResultAssignStrategy : public UMeasResultAssignStrategy
{
public:
    using UMeasResultAssignStrategy::CanExecuteAssignAction;
    using UMeasResultAssignStrategy::SaveResult;

    bool SaveResult(UBaseMeasController*, UBaseMeasOpDef*, UBaseMeasOpDef*) override { return true; }
    bool CanExecuteAssignAction(UBaseMeasController*, UBaseMeasOpDef*, UBaseMeasOpDef*) override { return true; }
    ~UVolFlowMeasResultAssignStrategy() override;

    // False, with the sub controllers, the assignment controller and the
    // store as they were, when nothing matched or the store refused the
    // records.
    bool SaveVolFlowResult(UBaseMeasController* p_controller, std::vector<UBaseMeasController*> vec_subs,
                           UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);

    // The sub controllers of the volume-flow study shown for the group,
    // when that study is the op; else none.
    static std::vector<UBaseMeasController*> GetVolFlowSubController(int32_t n_group_id, UBaseMeasOpDef* p_op);
    // Whether anything of the sub controllers' records would move onto
    // the target op.
    static bool HasMatchedResult(const std::vector<UBaseMeasController*>& vec_subs, UBaseMeasOpDef* p_src,
                                 UBaseMeasOpDef* p_dst);

private:
    // The valid records of the sub controllers mapped onto the target op,
    // each record (controller GUID and item id) once.
    std::vector<UUnivMeasData> UniqueMatchedRecords(const std::vector<UBaseMeasController*>& vec_subs,
                                                    UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    void RemoveControllerMeasResult(UBaseMeasController* p_controller);
};
