#pragma once

#include "UMeasResultAssignStrategy.h"

// Assignment of a calculation op's results: the simple assignment runs for
// each pair of sub ops on the sub controllers, and the controller is
// rebound to the target op.
class GAUGEWORK_EXPORT UCompositeMeasResultAssignStrategy : public UMeasResultAssignStrategy
{
public:
    using UMeasResultAssignStrategy::CanExecuteAssignAction;
    using UMeasResultAssignStrategy::SaveResult;

    // False, with the controller, its sub controllers and the store as they
    // were, unless every pair of sub ops that ran was assigned.
    bool SaveResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst) override;
    bool CanExecuteAssignAction(UBaseMeasController*, UBaseMeasOpDef*, UBaseMeasOpDef*) override { return true; }
    ~UCompositeMeasResultAssignStrategy() override;

private:
    void RemoveControllerMeasResult(UBaseMeasController* p_controller);
};
