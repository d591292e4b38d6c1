/*
 * Declares the handler that puts the growth curve operations behind the common report handler
 * base. The overrides work through one exclusively owned curve interface, while the report data
 * manager is borrowed and serves the availability check.
 */
#pragma once

#include "URptDataHandlerBase.h"

#include <memory>

class UGrowCurveInterfaceForApp;

// The report data handler of the fetal growth curves (type 4): the growth
// operations go to its curve interface, which the factory builds only over
// a report data manager; without one they answer their defaults.
class GAUGEWORK_EXPORT UGrowthCurveHandler : public URptDataHandlerBase
{
public:
    // Takes ownership of the interface but not of the manager; either may be null.
    UGrowthCurveHandler(UReportDataManagerV2* p_manager, std::unique_ptr<UGrowCurveInterfaceForApp> p_interface);
    ~UGrowthCurveHandler() override;
    UGrowthCurveHandler(const UGrowthCurveHandler&) = delete;
    UGrowthCurveHandler& operator=(const UGrowthCurveHandler&) = delete;

    void SetGrowthCurveLayoutFunction(const TrendLayoutFunction& fn_layout) override;
    void SetFetusList(const std::vector<int>& vec_fetuses) override;
    void MeasValueChange(std::vector<int>& vec_items) override;
    int GetGrowthCurveItemsNum() override;
    void SetFGItemPrintFlag(int n_item, bool b_print) override;
    bool IsFGItemPrint(int n_item) override;
    void ClearGrowthCurveList() override;
    void GetGrowthCurveInfo(std::vector<GROWTH_CURVE_ITEM_INFO*>& vec_out, int n_page, int n_per_page) override;
    void GetGrowthCurveXHTMLSnippet(GROWTH_CURVE_ITEM_INFO* p_item, std::tuple<int, int, int> mode_item_index,
                                    const std::string& str_author, const std::string& str_caption,
                                    const std::string& str_sd) override;
    std::pair<std::string, std::string> GetClinicAndUSGAStr() override;
    void SetGAType(int n_type) override;
    int GetGAType() override;
    void SetIsPrintView(bool b_print) override;
    bool IsGrowthCurveAvailable() override;

    // Null when the handler was built without an interface. The handler keeps ownership, so the
    // pointer must not be deleted or used after the handler is gone.
    UGrowCurveInterfaceForApp* GetCurveInterface() const { return m_pInterface.get(); }

private:
    // Borrowed: it has to stay alive as long as IsGrowthCurveAvailable may be called.
    UReportDataManagerV2* m_pManager = nullptr;
    std::unique_ptr<UGrowCurveInterfaceForApp> m_pInterface;
};
