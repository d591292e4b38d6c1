#pragma once

#include "URptDataHandlerBase.h"

#include <memory>

class UGrowthCompareInterfaceForApp;

// The report data handler of the growth comparison chart (type 5): its
// operations go to its interface, which the factory builds only over a
// report data manager; without one they answer their defaults.
class GAUGEWORK_EXPORT UGrowthCompareHandler : public URptDataHandlerBase
{
public:
    explicit UGrowthCompareHandler(std::unique_ptr<UGrowthCompareInterfaceForApp> p_interface);
    ~UGrowthCompareHandler() override;
    UGrowthCompareHandler(const UGrowthCompareHandler&) = delete;
    UGrowthCompareHandler& operator=(const UGrowthCompareHandler&) = delete;

    void SetFetusList(const std::vector<int>& vec_fetuses) override;
    void SetGrowthCompareLayoutFunction(const GrowthCompareLayoutFunction& fn_layout) override;
    void GetGrowthCompareSnippet(GROWTH_COMPARE_LAYOUT_DATA* p_out, int n_page) override;
    int GetPageNum() override;
    int GetCurPageItemsNum() override;

    UGrowthCompareInterfaceForApp* GetCompareInterface() const { return m_pInterface.get(); }

private:
    std::unique_ptr<UGrowthCompareInterfaceForApp> m_pInterface;
};
