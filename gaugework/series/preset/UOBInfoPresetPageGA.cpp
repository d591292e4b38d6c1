/*
 * Moves the gestational-age page's settings between the panel widgets and two stores: the display
 * flags live in the page's GA data interface, while the cycle is read from and written to the
 * preset accessor directly. InitPageWidgets and StorePageWidgets are the two directions, and
 * HandleSyncMessage answers posted table and formula notifications by refreshing the formula list.
 */
#include "UOBInfoPresetPageGA.h"

#include "UCheckBox.h"
#include "UException.h"
#include "UGAMeasItemDataInterface.h"
#include "UGroupBox.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UOBPresetPanelPage.h"
#include "URadioButton.h"

UMeasPresetPageTools::ViewCreator UOBInfoPresetPageGA::m_pViewCreator = nullptr;

namespace
{
constexpr int32_t kNormalCycle = 280;
constexpr int32_t kFrenchCycle = 287;
constexpr int kNormalSelection = 1;
constexpr int kFrenchSelection = 2;

UMeasPresetInfoAccessor* Host() { return UMeasPresetInfoAccessorMng::Instance()->GetAccessor(); }
} // namespace

UOBInfoPresetPageGA::~UOBInfoPresetPageGA() = default;

std::unique_ptr<UOBPresetDataInterface> UOBInfoPresetPageGA::CreateDataInterface() const
{
    auto p_data = std::make_unique<UGAMeasItemDataInterface>();
    p_data->SetEddDisplay(true);
    p_data->SetSdDisplay(true);
    p_data->SetFwGaDisplay(true);
    return p_data;
}

std::vector<const char*> UOBInfoPresetPageGA::HiddenCtrlNames() const
{
    return {"FWDispUnitLabel", "FWDispUnitComboBox", "EFWGPLabel", "EFWGPComboBox", "ClinicPercent"};
}

void UOBInfoPresetPageGA::InitPageWidgets()
{
    auto* p_data = dynamic_cast<UGAMeasItemDataInterface*>(m_pMeasItemDataInterface.get());
    if (p_data == nullptr)
    {
        UException::Assert("GADataInterface == m_pMeasItemDataInterface->GetDataType()", "", __FILE__, __LINE__);
        return;
    }
    using P = UOBPresetPanelPage;
    // A widget that is missing or of another type fails the cast and is skipped.
    if (auto* p_edd = dynamic_cast<UCheckBox*>(m_pOBPresetConfigPanel->GetCtrl(P::CTRL_EDD_DISPLAY)))
        p_edd->SetChecked(p_data->IsEddDisplay());
    if (auto* p_efw = dynamic_cast<UCheckBox*>(m_pOBPresetConfigPanel->GetCtrl(P::CTRL_EFW_GA_DISPLAY)))
        p_efw->SetChecked(p_data->IsFwGaDisplay());
    if (auto* p_group = dynamic_cast<UGroupBox*>(m_pOBPresetConfigPanel->GetCtrl(P::CTRL_GA_CYCLE)))
    {
        UMeasPresetInfoAccessor* p_host = Host();
        const int32_t n_cycle = p_host != nullptr ? p_host->GetGACycle() : 0;
        // Only a cycle of 280 picks selection 1; 287 or another value picks 2.
        p_group->SetCurSel(n_cycle == kNormalCycle ? kNormalSelection : kFrenchSelection);
    }
}

void UOBInfoPresetPageGA::StorePageWidgets()
{
    auto* p_data = dynamic_cast<UGAMeasItemDataInterface*>(m_pMeasItemDataInterface.get());
    if (p_data == nullptr)
        return;
    using P = UOBPresetPanelPage;
    if (auto* p_edd = dynamic_cast<UCheckBox*>(m_pOBPresetConfigPanel->GetCtrl(P::CTRL_EDD_DISPLAY)))
        p_data->SetEddDisplay(p_edd->GetChecked());
    // No widget is read for this flag: it is set on at each store, as in CreateDataInterface.
    p_data->SetSdDisplay(true);
    if (auto* p_efw = dynamic_cast<UCheckBox*>(m_pOBPresetConfigPanel->GetCtrl(P::CTRL_EFW_GA_DISPLAY)))
        p_data->SetFwGaDisplay(p_efw->GetChecked());
    auto* p_french = dynamic_cast<URadioButton*>(m_pOBPresetConfigPanel->GetCtrl(P::CTRL_FRENCH_CYCLE));
    // A selected French button stores 287, otherwise 280 is stored. The value goes straight to the
    // accessor, not into p_data.
    if (UMeasPresetInfoAccessor* p_host = Host())
        p_host->SetGACycle(p_french != nullptr && p_french->GetSelected() ? kFrenchCycle : kNormalCycle);
}

void UOBInfoPresetPageGA::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == UGAMeasItemDataInterface::s_nMsgShowTable)
    {
        RefreshFormulaList();
        return;
    }
    if (p_msg != nullptr && p_msg->Message == UGAMeasItemDataInterface::s_nMsgShowFormula)
    {
        // False means that a new record without settings does not get the page's units first,
        // unlike on the growth page.
        RunFormulaEdit(p_msg, false);
        RefreshFormulaList();
        return;
    }
    UAbstractPage::HandleSyncMessage(p_msg);
}
