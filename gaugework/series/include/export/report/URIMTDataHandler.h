#pragma once

#include "UIMTDataHandlerBase.h"

// The report data handler of the automatic IMT graphs (type 9): the graphs
// and the layout function go to its curve interface; without one it does
// nothing.
class GAUGEWORK_EXPORT URIMTDataHandler : public UIMTDataHandlerBase
{
public:
    using UIMTDataHandlerBase::UIMTDataHandlerBase;
    ~URIMTDataHandler() override;

    void GetRIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out) override;
    void SetRIMTLayoutFunction(const TrendLayoutFunction& fn_layout) override;
};
