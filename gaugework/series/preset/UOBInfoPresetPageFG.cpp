/*
 * Supplies the growth page's parts to the shared page base: a data interface set to four growth
 * items per report, and the panel widgets to hide. Posted notifications come in through
 * HandleSyncMessage, which edits a formula or rebuilds the formula list and passes the rest to
 * UAbstractPage.
 */
#include "UOBInfoPresetPageFG.h"

#include "UFGMeasItemDataInterface.h"
#include "UGAMeasItemDataInterface.h"
#include "UMessage.h"

UMeasPresetPageTools::ViewCreator UOBInfoPresetPageFG::m_pViewCreator = nullptr;

namespace
{
constexpr int kGrowthItemsInReport = 4;
} // namespace

UOBInfoPresetPageFG::~UOBInfoPresetPageFG() = default;

std::unique_ptr<UOBPresetDataInterface> UOBInfoPresetPageFG::CreateDataInterface() const
{
    auto p_data = std::make_unique<UFGMeasItemDataInterface>();
    p_data->SetFgNumOfReport(kGrowthItemsInReport);
    return p_data;
}

std::vector<const char*> UOBInfoPresetPageFG::HiddenCtrlNames() const
{
    return {"EFWGPLabel",  "EFWGPComboBox",   "ClinicPercent",   "FWDispUnitLabel",
            "FWDispUnitComboBox", "MeasResultGpx", "GaCycleGroupbox", "EFWGADisplayChkBtn"};
}

void UOBInfoPresetPageFG::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == UFGMeasItemDataInterface::s_nMsgShowFormula)
    {
        RunFormulaEdit(p_msg, true);
        RefreshFormulaList();
        return;
    }
    // The GA interface's table notification gets the same rebuild as the page's own.
    if (p_msg != nullptr && (p_msg->Message == UFGMeasItemDataInterface::s_nMsgShowTable ||
                             p_msg->Message == UGAMeasItemDataInterface::s_nMsgShowTable))
    {
        RefreshFormulaList();
        return;
    }
    UAbstractPage::HandleSyncMessage(p_msg);
}
