#pragma once

#include "UTravelExeHelper.h"

// Runs the simple assignment of the strategy for each pair of sub ops of a
// calculation op assignment.
class GAUGEWORK_EXPORT UModifyHelper : public UTravelExeHelper
{
public:
    using UTravelExeHelper::UTravelExeHelper;
    ~UModifyHelper() override;

    bool ExecuteImp(UBaseMeasController* p_controller, UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst) override;
};
