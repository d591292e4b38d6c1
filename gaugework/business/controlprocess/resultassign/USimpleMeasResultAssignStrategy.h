#pragma once

#include "UMeasResultAssignStrategy.h"

// Assignment of a measure op's results.
class GAUGEWORK_EXPORT USimpleMeasResultAssignStrategy : public UMeasResultAssignStrategy
{
public:
    using UMeasResultAssignStrategy::CanExecuteAssignAction;
    using UMeasResultAssignStrategy::SaveResult;

    bool SaveResult(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst) override
    {
        return SaveResult(p_controller, p_src, p_dst, -1, -4);
    }
    bool CanExecuteAssignAction(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src,
                                UBaseMeasOpDef* p_dst) override
    {
        return CanExecuteAssignAction(p_controller, p_src, p_dst, -4);
    }
    ~USimpleMeasResultAssignStrategy() override = default;
};
