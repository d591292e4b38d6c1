#include "UMeasApp.h"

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
#include "UElasResultFilterDlg.h"
#include "UEditObFGFormulaDlg.h"
#include "UEditObFGFormulaDlg_UIBuilder.h"
#include "UEditObGAFormulaDlg.h"
#include "UEditObGAFormulaDlg_UIBuilder.h"
#include "UElasResultFilterDlg_UIBuilder.h"
#include "UKeenFLCParamSettingDlg.h"
#include "UKeenFLCParamSettingDlg_UIBuilder.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowBG_UIBuilder.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage1_UIBuilder.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UKeenBreastMassWindowPage2_UIBuilder.h"
#include "UKeenBreastMassWindow_UIBuilder.h"
#include "UKeenPFMeasParamDlg.h"
#include "UKeenPFMeasParamDlg_UIBuilder.h"
#include "UKeenPFMeasParamHideDlg.h"
#include "UKeenPFMeasParamHideDlg_UIBuilder.h"
#include "UElasTextItemPropertyDlg.h"
#include "UElasTextItemPropertyDlg_UIBuilder.h"
#include "UMeasCalcItemPropertyDlg.h"
#include "UMeasCalcItemPropertyDlg_UIBuilder.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasItemPropertyDlg_UIBuilder.h"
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
#include "UPackageCustomDlg.h"
#include "UPackageCustomDlg_UIBuilder.h"
#include "USystemPresetMeasPage_UIBuilder.h"
#include "UMeasDicomAdvancedPropertyDlg.h"
#include "UMeasDicomAdvancedPropertyDlg_UIBuilder.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UKeenThyroidMassRadarWindow_UIBuilder.h"
#include "UKeenThyroidMassWindowViewPanel.h"
#include "UKeenThyroidMassWindowViewPanel_UIBuilder.h"
#include "UKeenThyroidStandardPanel.h"
#include "UKeenThyroidStandardPanel_UIBuilder.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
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
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"
#include "UReportAnatomyInfoDlg.h"
#include "UReportAnatomyInfoDlg_UIBuilder.h"
#include "UReportTemplateEditDlg.h"
#include "UReportTemplateEditDlg_UIBuilder.h"
#include "USpecialReportTemplateEditDlg.h"
#include "USpecialReportTemplateEditDlg_UIBuilder.h"

UMeasApp* UMeasApp::GetInstance()
{
    static UMeasApp s_instance;
    return &s_instance;
}

void UMeasApp::InitMeasDlgCreator()
{
    // In the order of the form list; a form is added by its row here, at
    // its place in that order.
    UOBPresetAddMeasItemDlg::m_pViewCreator = &UOBPresetAddMeasItemDlg_UIBuilder::Create;
    UObFormulaConfigPage::m_pViewCreator = &UObFormulaConfigPage_UIBuilder::Create;
    UOBTableDlg::m_pViewCreator = &UOBTableDlg_UIBuilder::Create;
    UOBPresetPanelPage::m_pViewCreator = &UOBPresetPanelPage_UIBuilder::Create;
    UEditObGAFormulaDlg::m_pViewCreator = &UEditObGAFormulaDlg_UIBuilder::Create;
    UEditObFGFormulaDlg::m_pViewCreator = &UEditObFGFormulaDlg_UIBuilder::Create;
    UMeasPresetConfigPanel::m_pViewCreator = &UMeasPresetDlg_UIBuilder::Create;
    UMeasPresetGenPanel::m_pViewCreator = &UMeasPresetGenPanel_UIBuilder::Create;
    UMeasPresetAppPanel::m_pViewCreator = &UMeasPresetAppPanel_UIBuilder::Create;
    UPackageCustomDlg::m_pViewCreator = &UPackageCustomDlg_UIBuilder::Create;
    UMeasItemPropertyDlg::m_pViewCreator = &UMeasItemPropertyDlg_UIBuilder::Create;
    UMeasCalcItemPropertyDlg::m_pViewCreator = &UMeasCalcItemPropertyDlg_UIBuilder::Create;
    UElasTextItemPropertyDlg::m_pViewCreator = &UElasTextItemPropertyDlg_UIBuilder::Create;
    UMeasStudyPropertyDlg::m_pViewCreator = &UMeasStudyPropertyDlg_UIBuilder::Create;
    UMeasPresetParamConfigPage::m_pViewCreator = &USystemPresetMeasPage_UIBuilder::Create;
    U2118CustomNewItemDialog::m_pViewCreator = &U2118CustomNewItemDialog_UIBuilder::Create;
    UPWParameterDlg::m_pViewCreator = &UPWParameterDlg_UIBuilder::Create;
    UCARPWParameterDlg::m_pViewCreator = &UCARPWParameterDlg_UIBuilder::Create;
    UKeenPFMeasParamDlg::m_pViewCreator = &UKeenPFMeasParamDlg_UIBuilder::Create;
    UKeenPFMeasParamHideDlg::m_pViewCreator = &UKeenPFMeasParamHideDlg_UIBuilder::Create;
    UKeenThyroidMassRadarWindow::m_pViewCreator = &UKeenThyroidMassRadarWindow_UIBuilder::Create;
    URAPMenuInputDlg::m_pViewCreator = &URAPMenuInputDlg_UIBuilder::Create;
    UAlsVelMenuInputDlg::m_pViewCreator = &UAlsVelMenuInputDlg_UIBuilder::Create;
    UReportTemplateEditDlg::m_pViewCreator = &UReportTemplateEditDlg_UIBuilder::Create;
    USpecialReportTemplateEditDlg::m_pViewCreator = &USpecialReportTemplateEditDlg_UIBuilder::Create;
    UCustomMeasWizardDlg::m_pViewCreator = &UCustomMeasWizardDlg_UIBuilder::Create;
    UCustomMeasSelectPanel::m_pViewCreator = &UCustomMeasSelectPanel_UIBuilder::Create;
    UCustomMeasAddMeasPanel::m_pViewCreator = &UCustomMeasAddMeasPanel_UIBuilder::Create;
    UCustomMeasAddStudyPanel::m_pViewCreator = &UCustomMeasAddStudyPanel_UIBuilder::Create;
    UCustomMeasAddCalcPanel::m_pViewCreator = &UCustomMeasAddCalcPanel_UIBuilder::Create;
    UMeasDicomAdvancedPropertyDlg::m_pViewCreator = &UMeasDicomAdvancedPropertyDlg_UIBuilder::Create;
    UMeasUnitPresetDlg::m_pViewCreator = &UMeasUnitPresetDlg_UIBuilder::Create;
    UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create;
    UElasResultFilterDlg::m_pViewCreator = &UElasResultFilterDlg_UIBuilder::Create;
    UReportAnatomyInfoDlg::m_pViewCreator = &UReportAnatomyInfoDlg_UIBuilder::Create;
    UAnatomyInfoItemConfigDlg::m_pViewCreator = &UAnatomyInfoItemConfigDlg_UIBuilder::Create;
    // The thyroid nodule panels.
    UKeenThyroidMassWindowViewPanel::m_pViewCreator = &UKeenThyroidMassWindowViewPanel_UIBuilder::Create;
    UKeenThyroidStandardPanel::m_pViewCreator = &UKeenThyroidStandardPanel_UIBuilder::Create;
    UKeenFLCParamSettingDlg::m_pViewCreator = &UKeenFLCParamSettingDlg_UIBuilder::Create;
    // The breast mass window, its feature area and its two pages.
    UKeenBreastMassWindow::m_pViewCreator = &UKeenBreastMassWindow_UIBuilder::Create;
    UKeenBreastMassWindowBG::m_pViewCreator = &UKeenBreastMassWindowBG_UIBuilder::Create;
    UKeenBreastMassWindowPage1::m_pViewCreator = &UKeenBreastMassWindowPage1_UIBuilder::Create;
    UKeenBreastMassWindowPage2::m_pViewCreator = &UKeenBreastMassWindowPage2_UIBuilder::Create;
}
