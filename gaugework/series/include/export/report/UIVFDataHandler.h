#pragma once

#include "URptDataHandlerBase.h"

#include <memory>

class UIVFCurveInterfaceForApp;

// The report data handler of the fertility trend graphs (type 10): the
// LMP, the layout function and the graphs go to its curve interface, which
// the factory builds only over a report data manager; without one it does
// nothing.
class GAUGEWORK_EXPORT UIVFDataHandler : public URptDataHandlerBase
{
public:
    UIVFDataHandler(UReportDataManagerV2* p_manager, std::unique_ptr<UIVFCurveInterfaceForApp> p_interface);
    ~UIVFDataHandler() override;
    UIVFDataHandler(const UIVFDataHandler&) = delete;
    UIVFDataHandler& operator=(const UIVFDataHandler&) = delete;

    void GetPatientLMPValue(int& n_day) override;
    void SetIVFLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    void GetIVFCurveInfo(std::vector<IVF_CURVE_ITEM_INFO*>& vec_out) override;

    UIVFCurveInterfaceForApp* GetCurveInterface() const { return m_pInterface.get(); }

private:
    UReportDataManagerV2* m_pManager = nullptr;
    std::unique_ptr<UIVFCurveInterfaceForApp> m_pInterface;
};
