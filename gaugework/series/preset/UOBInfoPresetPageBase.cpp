/*
 * Ties a configuration panel to the data interface behind it. Construct obtains both, connects
 * them and, on an active page, loads the data and fills the panel; SaveData refuses to write until
 * a load has happened. RunFormulaEdit opens a modal dialog on a record whose address arrives in a
 * message, then settles who owns the record. The panel may be missing, so its uses are guarded by
 * null tests.
 */
#include "UOBInfoPresetPageBase.h"

#include "UCustomObFormulaInfo.h"
#include "UEditObFGFormulaDlg.h"
#include "UEditObGAFormulaDlg.h"
#include "UException.h"
#include "UMessage.h"
#include "UOBPresetDataInterface.h"
#include "UOBPresetPanelPage.h"
#include "USDType.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <cstdint>
#include <string>

namespace
{
// The message's WParam carries one of these two values to choose the dialog.
constexpr int kGADialog = 1;
constexpr int kFGDialog = 0;
constexpr UnitType kUnitDays = 21000;
constexpr UnitType kUnitMm = 3002;

void ScreenSize(short& n_width, short& n_height)
{
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    n_width = p_layout != nullptr ? p_layout->GetScreenWidth() : 0;
    n_height = p_layout != nullptr ? p_layout->GetScreenHeight() : 0;
}
} // namespace

UOBInfoPresetPageBase::UOBInfoPresetPageBase(int n_id) : UAbstractPage(n_id), m_nPageId(n_id) {}

UOBInfoPresetPageBase::~UOBInfoPresetPageBase() = default;

void UOBInfoPresetPageBase::Construct()
{
    // The configuration page's builder builds the panel of a page it made
    // while the page is constructed; a page made otherwise runs its own.
    UAbstractPage::Construct();
    if (m_pOBPresetConfigPanel == nullptr)
        UMeasPresetPageTools::RunViewHook(PageViewCreator(), this, PageClassName());
    m_pMeasItemDataInterface = CreateDataInterface();
    if (m_pOBPresetConfigPanel == nullptr)
        UException::Assert("NULL != m_pOBPresetConfigPanel", "", __FILE__, __LINE__);
    else
    {
        for (const char* sz_name : HiddenCtrlNames())
            m_pOBPresetConfigPanel->HideForever(sz_name);
        // The panel gets a plain pointer while the page's smart pointer keeps ownership, so the
        // panel must not use it after the page is gone.
        m_pOBPresetConfigPanel->SetMeasItemDataInterface(m_pMeasItemDataInterface.get());
    }
    if (IsActive())
    {
        m_pMeasItemDataInterface->LoadData();
        m_bDataLoaded = true;
        if (m_pOBPresetConfigPanel != nullptr)
        {
            // The lists come before the default selection, which needs a filled formula list, and
            // the buttons come last so that they reflect that selection.
            m_pOBPresetConfigPanel->RefreshMeasItemList();
            m_pOBPresetConfigPanel->RefreshFormulaList();
            m_pOBPresetConfigPanel->SelectDefaultFormula();
            m_pOBPresetConfigPanel->UpdateButtonState();
        }
    }
    if (m_pOBPresetConfigPanel != nullptr)
        InitPageWidgets();
}

void UOBInfoPresetPageBase::PreDestroy()
{
    // Dropped before the base class tears down, so later calls on this page skip the panel instead
    // of following a stale pointer.
    m_pOBPresetConfigPanel = nullptr;
    UAbstractPage::PreDestroy();
}

bool UOBInfoPresetPageBase::SaveData()
{
    if (!m_bDataLoaded || m_pMeasItemDataInterface == nullptr)
        return false;
    // Widget values go into the data before it is written, or the save would miss them.
    if (m_pOBPresetConfigPanel != nullptr)
        StorePageWidgets();
    m_pMeasItemDataInterface->SaveData();
    return true;
}

void UOBInfoPresetPageBase::RefreshFormulaList()
{
    if (m_pOBPresetConfigPanel != nullptr)
        m_pOBPresetConfigPanel->RefreshFormulaList();
}

// A record marked bNewAdded must come from new: cancelling deletes it here, and OK hands it to the
// data interface. An existing record stays with its owner.
void UOBInfoPresetPageBase::RunFormulaEdit(UMessage* p_msg, bool b_preset)
{
    auto* p_custom_ob_formula = reinterpret_cast<UCustomObFormulaInfo*>(static_cast<intptr_t>(p_msg->LParam));
    if (p_custom_ob_formula == nullptr)
    {
        UException::Assert("p_custom_ob_formula", "", __FILE__, __LINE__);
        return;
    }
    const int n_dialog = p_msg->WParam;
    if (n_dialog != kGADialog && n_dialog != kFGDialog)
        return;
    // Only a new record that was not imported gets defaults; an imported one keeps its own values.
    // WParam 1 gives GA_TABLE with unit 21000, and 0 gives FG_TABLE with unit 3002.
    if (b_preset && p_custom_ob_formula->bNewAdded && !p_custom_ob_formula->bImported)
    {
        const bool b_ga = n_dialog == kGADialog;
        p_custom_ob_formula->eTableType = b_ga ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE;
        p_custom_ob_formula->eCalcUnitType = b_ga ? kUnitDays : kUnitMm;
        p_custom_ob_formula->eSDType = SD_TYPE_5_95;
        p_custom_ob_formula->eSDUnitType = b_ga ? kUnitDays : kUnitMm;
    }
    short n_screen_w = 0;
    short n_screen_h = 0;
    ScreenSize(n_screen_w, n_screen_h);
    // Half the leftover width goes on each side, which centres the dialog; the height works the
    // same way.
    const auto n_x = static_cast<short>((n_screen_w - kFormulaDlgWidth) / 2);
    const auto n_y = static_cast<short>((n_screen_h - kFormulaDlgHeight) / 2);
    std::unique_ptr<UEditObFormulaDlgBase> p_dlg;
    if (n_dialog == kGADialog)
        p_dlg = std::make_unique<UEditObGAFormulaDlg>(n_x, n_y, p_custom_ob_formula);
    else
        p_dlg = std::make_unique<UEditObFGFormulaDlg>(n_x, n_y, p_custom_ob_formula);
    const bool b_ok = p_dlg->DoModal() == UBaseDialog::RTN_ID_OK;
    // The dialog was given the record's pointer, so it is destroyed before the record can be
    // deleted or handed over.
    p_dlg.reset();
    if (!p_custom_ob_formula->bNewAdded)
        return; // an existing record: the dialog wrote into it
    if (!b_ok)
    {
        delete p_custom_ob_formula;
        return;
    }
    // Copied now because AddOneFormula may free the record, and the id is still needed for the
    // lookup and the selection.
    const int32_t n_item_id = p_custom_ob_formula->nMeasItemId;
    const std::string str_id = p_custom_ob_formula->strAuthorId;
    // The data interface takes the record (and frees a duplicate at once).
    m_pMeasItemDataInterface->AddOneFormula(p_custom_ob_formula);
    // Comparing addresses tells whether this record was kept. If a duplicate was freed, the old
    // pointer is compared but not followed. Clearing the flag makes the next edit treat the record
    // as existing, so cancelling will not delete it.
    if (UCustomObFormulaInfo* p_kept = m_pMeasItemDataInterface->GetOneCustomObFormula(n_item_id, str_id.c_str());
        p_kept == p_custom_ob_formula)
        p_kept->bNewAdded = false;
    if (m_pOBPresetConfigPanel != nullptr)
    {
        // The list is rebuilt first so that the new id can be found and selected.
        m_pOBPresetConfigPanel->RefreshFormulaList();
        m_pOBPresetConfigPanel->SelectFormulaById(str_id.c_str());
        m_pOBPresetConfigPanel->SetSingleFormulaAsDefault();
        m_pOBPresetConfigPanel->UpdateButtonState();
    }
}
