/*
 * Pairs the static creator slot of each listed form class with the builder function expected in
 * it, and uses the same table to empty and refill those slots. InstalledCreators only describes
 * the pairing and writes to no slot; a test can compare what a slot holds with the expected value.
 * ClearedCreators walks the table twice, saving and clearing on construction and restoring on
 * destruction, and matches saved values to slots by position alone. The slots are shared by the
 * whole process, so a guard affects all code that reads them while it lives.
 */
#pragma once

// The view creators module start-up installs: every form class's creator
// slot with the builder's creator it gets, and a guard that empties the
// slots for a test and puts back what the process had.

#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UAnatomyInfoItemConfigDlg.h"
#include "UAnatomyInfoItemConfigDlg_UIBuilder.h"
#include "UCARPWParameterDlg.h"
#include "UCARPWParameterDlg_UIBuilder.h"
#include "UCustomMeasAddCalcPanel.h"
#include "UCustomMeasAddCalcPanel_UIBuilder.h"
#include "UCustomMeasAddMeasPanel.h"
#include "UCustomMeasAddMeasPanel_UIBuilder.h"
#include "UCustomMeasAddStudyPanel.h"
#include "UCustomMeasAddStudyPanel_UIBuilder.h"
#include "UCustomMeasSelectPanel.h"
#include "UCustomMeasSelectPanel_UIBuilder.h"
#include "UCustomMeasWizardDlg.h"
#include "UCustomMeasWizardDlg_UIBuilder.h"
#include "UEditObFGFormulaDlg.h"
#include "UEditObFGFormulaDlg_UIBuilder.h"
#include "UEditObGAFormulaDlg.h"
#include "UEditObGAFormulaDlg_UIBuilder.h"
#include "UElasResultFilterDlg.h"
#include "UElasResultFilterDlg_UIBuilder.h"
#include "UElasTextItemPropertyDlg.h"
#include "UElasTextItemPropertyDlg_UIBuilder.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowBG_UIBuilder.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage1_UIBuilder.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UKeenBreastMassWindowPage2_UIBuilder.h"
#include "UKeenBreastMassWindow_UIBuilder.h"
#include "UKeenFLCParamSettingDlg.h"
#include "UKeenFLCParamSettingDlg_UIBuilder.h"
#include "UKeenPFMeasParamDlg.h"
#include "UKeenPFMeasParamDlg_UIBuilder.h"
#include "UKeenPFMeasParamHideDlg.h"
#include "UKeenPFMeasParamHideDlg_UIBuilder.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UKeenThyroidMassRadarWindow_UIBuilder.h"
#include "UKeenThyroidMassWindowViewPanel.h"
#include "UKeenThyroidMassWindowViewPanel_UIBuilder.h"
#include "UKeenThyroidStandardPanel.h"
#include "UKeenThyroidStandardPanel_UIBuilder.h"
#include "UMeasCalcItemPropertyDlg.h"
#include "UMeasCalcItemPropertyDlg_UIBuilder.h"
#include "UMeasDicomAdvancedPropertyDlg.h"
#include "UMeasDicomAdvancedPropertyDlg_UIBuilder.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasItemPropertyDlg_UIBuilder.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
#include "UMeasPresetAppPanel.h"
#include "UMeasPresetAppPanel_UIBuilder.h"
#include "UMeasPresetConfigPanel.h"
#include "UMeasPresetDlg_UIBuilder.h"
#include "UMeasPresetGenPanel.h"
#include "UMeasPresetGenPanel_UIBuilder.h"
#include "UMeasPresetParamConfigPage.h"
#include "UMeasStudyPropertyDlg.h"
#include "UMeasStudyPropertyDlg_UIBuilder.h"
#include "UMeasUnitPresetDlg.h"
#include "UMeasUnitPresetDlg_UIBuilder.h"
#include "UOBPresetAddMeasItemDlg.h"
#include "UOBPresetAddMeasItemDlg_UIBuilder.h"
#include "UOBPresetPanelPage.h"
#include "UOBPresetPanelPage_UIBuilder.h"
#include "UOBTableDlg.h"
#include "UOBTableDlg_UIBuilder.h"
#include "UObFormulaConfigPage.h"
#include "UObFormulaConfigPage_UIBuilder.h"
#include "UPWParameterDlg.h"
#include "UPWParameterDlg_UIBuilder.h"
#include "UPackageCustomDlg.h"
#include "UPackageCustomDlg_UIBuilder.h"
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"
#include "UReportAnatomyInfoDlg.h"
#include "UReportAnatomyInfoDlg_UIBuilder.h"
#include "UReportTemplateEditDlg.h"
#include "UReportTemplateEditDlg_UIBuilder.h"
#include "USpecialReportTemplateEditDlg.h"
#include "USpecialReportTemplateEditDlg_UIBuilder.h"
#include "USystemPresetMeasPage_UIBuilder.h"
#include "UMeasPresetPageTools.h"

#include <cstddef>
#include <vector>

namespace form_creators
{
using Creator = UMeasPresetPageTools::ViewCreator;

// Ties a slot to its expected content. The row holds the slot's address rather than a copy of its
// value, so a row built early still shows what the slot holds when it is read later.
struct CreatorRow
{
    // Points at a string literal, so it stays valid after the row and its vector are gone. The
    // guard does not use it; it can name the form when a check fails.
    const char* szForm;
    // Address of the form class's static m_pViewCreator. Writing through it changes the creator
    // for the whole process, not just for this row.
    Creator* pCreator;
    // The builder function to compare with *pCreator. ClearedCreators does not restore from this
    // field: a slot that was empty before the guard is empty again afterwards, even though a
    // creator is expected there.
    Creator expected;
};

// The 43 form classes in the order of the form list, each with the creator
// start-up gives it.
inline std::vector<CreatorRow> InstalledCreators()
{
    // The vector is built anew on each call, but the addresses in it are the same each time, so
    // two calls give matching rows at matching indexes. A new row must name a slot not listed yet.
    // Most builders are named after their form, but UMeasPresetConfigPanel takes its creator from
    // UMeasPresetDlg_UIBuilder and UMeasPresetParamConfigPage from
    // USystemPresetMeasPage_UIBuilder, so a builder can't be derived from the form's name.
    return {
        {"UOBPresetAddMeasItemDlg", &UOBPresetAddMeasItemDlg::m_pViewCreator,
         &UOBPresetAddMeasItemDlg_UIBuilder::Create},
        {"UObFormulaConfigPage", &UObFormulaConfigPage::m_pViewCreator, &UObFormulaConfigPage_UIBuilder::Create},
        {"UOBTableDlg", &UOBTableDlg::m_pViewCreator, &UOBTableDlg_UIBuilder::Create},
        {"UOBPresetPanelPage", &UOBPresetPanelPage::m_pViewCreator, &UOBPresetPanelPage_UIBuilder::Create},
        {"UEditObGAFormulaDlg", &UEditObGAFormulaDlg::m_pViewCreator, &UEditObGAFormulaDlg_UIBuilder::Create},
        {"UEditObFGFormulaDlg", &UEditObFGFormulaDlg::m_pViewCreator, &UEditObFGFormulaDlg_UIBuilder::Create},
        {"UMeasPresetConfigPanel", &UMeasPresetConfigPanel::m_pViewCreator, &UMeasPresetDlg_UIBuilder::Create},
        {"UMeasPresetGenPanel", &UMeasPresetGenPanel::m_pViewCreator, &UMeasPresetGenPanel_UIBuilder::Create},
        {"UMeasPresetAppPanel", &UMeasPresetAppPanel::m_pViewCreator, &UMeasPresetAppPanel_UIBuilder::Create},
        {"UPackageCustomDlg", &UPackageCustomDlg::m_pViewCreator, &UPackageCustomDlg_UIBuilder::Create},
        {"UMeasItemPropertyDlg", &UMeasItemPropertyDlg::m_pViewCreator, &UMeasItemPropertyDlg_UIBuilder::Create},
        {"UMeasCalcItemPropertyDlg", &UMeasCalcItemPropertyDlg::m_pViewCreator,
         &UMeasCalcItemPropertyDlg_UIBuilder::Create},
        {"UElasTextItemPropertyDlg", &UElasTextItemPropertyDlg::m_pViewCreator,
         &UElasTextItemPropertyDlg_UIBuilder::Create},
        {"UMeasStudyPropertyDlg", &UMeasStudyPropertyDlg::m_pViewCreator, &UMeasStudyPropertyDlg_UIBuilder::Create},
        {"UMeasPresetParamConfigPage", &UMeasPresetParamConfigPage::m_pViewCreator,
         &USystemPresetMeasPage_UIBuilder::Create},
        {"U2118CustomNewItemDialog", &U2118CustomNewItemDialog::m_pViewCreator,
         &U2118CustomNewItemDialog_UIBuilder::Create},
        {"UPWParameterDlg", &UPWParameterDlg::m_pViewCreator, &UPWParameterDlg_UIBuilder::Create},
        {"UCARPWParameterDlg", &UCARPWParameterDlg::m_pViewCreator, &UCARPWParameterDlg_UIBuilder::Create},
        {"UKeenPFMeasParamDlg", &UKeenPFMeasParamDlg::m_pViewCreator, &UKeenPFMeasParamDlg_UIBuilder::Create},
        {"UKeenPFMeasParamHideDlg", &UKeenPFMeasParamHideDlg::m_pViewCreator,
         &UKeenPFMeasParamHideDlg_UIBuilder::Create},
        {"UKeenThyroidMassRadarWindow", &UKeenThyroidMassRadarWindow::m_pViewCreator,
         &UKeenThyroidMassRadarWindow_UIBuilder::Create},
        {"URAPMenuInputDlg", &URAPMenuInputDlg::m_pViewCreator, &URAPMenuInputDlg_UIBuilder::Create},
        {"UAlsVelMenuInputDlg", &UAlsVelMenuInputDlg::m_pViewCreator, &UAlsVelMenuInputDlg_UIBuilder::Create},
        {"UReportTemplateEditDlg", &UReportTemplateEditDlg::m_pViewCreator, &UReportTemplateEditDlg_UIBuilder::Create},
        {"USpecialReportTemplateEditDlg", &USpecialReportTemplateEditDlg::m_pViewCreator,
         &USpecialReportTemplateEditDlg_UIBuilder::Create},
        {"UCustomMeasWizardDlg", &UCustomMeasWizardDlg::m_pViewCreator, &UCustomMeasWizardDlg_UIBuilder::Create},
        {"UCustomMeasSelectPanel", &UCustomMeasSelectPanel::m_pViewCreator, &UCustomMeasSelectPanel_UIBuilder::Create},
        {"UCustomMeasAddMeasPanel", &UCustomMeasAddMeasPanel::m_pViewCreator,
         &UCustomMeasAddMeasPanel_UIBuilder::Create},
        {"UCustomMeasAddStudyPanel", &UCustomMeasAddStudyPanel::m_pViewCreator,
         &UCustomMeasAddStudyPanel_UIBuilder::Create},
        {"UCustomMeasAddCalcPanel", &UCustomMeasAddCalcPanel::m_pViewCreator,
         &UCustomMeasAddCalcPanel_UIBuilder::Create},
        {"UMeasDicomAdvancedPropertyDlg", &UMeasDicomAdvancedPropertyDlg::m_pViewCreator,
         &UMeasDicomAdvancedPropertyDlg_UIBuilder::Create},
        {"UKeenBreastMassWindow", &UKeenBreastMassWindow::m_pViewCreator, &UKeenBreastMassWindow_UIBuilder::Create},
        {"UMeasUnitPresetDlg", &UMeasUnitPresetDlg::m_pViewCreator, &UMeasUnitPresetDlg_UIBuilder::Create},
        {"UMeasKeenVTILVOTDiamInputDlg", &UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator,
         &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create},
        {"UElasResultFilterDlg", &UElasResultFilterDlg::m_pViewCreator, &UElasResultFilterDlg_UIBuilder::Create},
        {"UReportAnatomyInfoDlg", &UReportAnatomyInfoDlg::m_pViewCreator, &UReportAnatomyInfoDlg_UIBuilder::Create},
        {"UAnatomyInfoItemConfigDlg", &UAnatomyInfoItemConfigDlg::m_pViewCreator,
         &UAnatomyInfoItemConfigDlg_UIBuilder::Create},
        {"UKeenThyroidMassWindowViewPanel", &UKeenThyroidMassWindowViewPanel::m_pViewCreator,
         &UKeenThyroidMassWindowViewPanel_UIBuilder::Create},
        {"UKeenBreastMassWindowBG", &UKeenBreastMassWindowBG::m_pViewCreator,
         &UKeenBreastMassWindowBG_UIBuilder::Create},
        {"UKeenBreastMassWindowPage1", &UKeenBreastMassWindowPage1::m_pViewCreator,
         &UKeenBreastMassWindowPage1_UIBuilder::Create},
        {"UKeenBreastMassWindowPage2", &UKeenBreastMassWindowPage2::m_pViewCreator,
         &UKeenBreastMassWindowPage2_UIBuilder::Create},
        {"UKeenThyroidStandardPanel", &UKeenThyroidStandardPanel::m_pViewCreator,
         &UKeenThyroidStandardPanel_UIBuilder::Create},
        {"UKeenFLCParamSettingDlg", &UKeenFLCParamSettingDlg::m_pViewCreator,
         &UKeenFLCParamSettingDlg_UIBuilder::Create},
    };
}

// Empties every creator slot for its lifetime; what the slots held before
// comes back when it goes.
class ClearedCreators
{
public:
    // Guards may be nested if they end in reverse order. An inner guard saves the empty slots and
    // puts them back empty, then the outer one brings back the original creators. Ended the other
    // way round, the inner guard would write its saved nulls over the restored creators.
    ClearedCreators()
    {
        // The rows are temporary copies, yet the clearing lasts, because it goes through pCreator
        // to the static slot.
        for (const CreatorRow& row : InstalledCreators())
        {
            // The value must be saved before the slot is emptied, and one entry is added for each
            // row, null or not, so that m_vecSaved[i] belongs to row i. If a slot were listed
            // twice, say in rows 3 and 9, row 9 would save the null left by row 3, and the restore
            // would end with that null.
            m_vecSaved.push_back(*row.pCreator);
            *row.pCreator = nullptr;
        }
    }
    // Restoring overwrites whatever the slots hold by now, so a creator that a test installed
    // under the guard is gone afterwards and needs no clean-up of its own.
    ~ClearedCreators()
    {
        // The table is built again instead of being kept from the constructor. This works because
        // its order is fixed; if rows ever depended on changing state, saved creators could land
        // in the wrong slots.
        const std::vector<CreatorRow> vec_rows = InstalledCreators();
        // The bound comes from the new table while the index also reads m_vecSaved, so both must
        // have the same length. They do, since the constructor saved one value for each row of the
        // same list.
        for (std::size_t i = 0; i < vec_rows.size(); ++i)
            *vec_rows[i].pCreator = m_vecSaved[i];
    }
    // A copy would restore the same slots a second time when it was destroyed, possibly undoing
    // changes made after the first restore. Deleting the copy operations also leaves the class
    // without move operations, so a guard stays in the scope that created it.
    ClearedCreators(const ClearedCreators&) = delete;
    ClearedCreators& operator=(const ClearedCreators&) = delete;

private:
    // The slots' earlier contents in row order, nulls included. It carries no names or addresses,
    // so it has meaning only alongside InstalledCreators.
    std::vector<Creator> m_vecSaved;
};
} // namespace form_creators
