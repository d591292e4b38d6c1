#pragma once

#include "URptDataHandlerBase.h"

#include <memory>

class UQASCurveInterfaceForApp;

// The report data handler of the vessel quality-analysis trend graphs
// (type 11): the graphs and the layout function go to its curve interface,
// which the factory builds only over a report data manager; without one it
// does nothing.
class GAUGEWORK_EXPORT UQASDataHandler : public URptDataHandlerBase
{
public:
    UQASDataHandler(UReportDataManagerV2* p_manager, std::unique_ptr<UQASCurveInterfaceForApp> p_interface);
    ~UQASDataHandler() override;
    UQASDataHandler(const UQASDataHandler&) = delete;
    UQASDataHandler& operator=(const UQASDataHandler&) = delete;

    void GetQASCurveInfo(std::vector<CURVE_ITEM_INFO*>& vec_out) override;
    void SetQASLayoutFunction(const TrendLayoutFunction& fn_layout) override;

    UQASCurveInterfaceForApp* GetCurveInterface() const { return m_pInterface.get(); }

private:
    std::unique_ptr<UQASCurveInterfaceForApp> m_pInterface;
};
