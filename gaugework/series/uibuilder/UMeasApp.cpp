#include "UMeasApp.h"

#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UCARPWParameterDlg.h"
#include "UCARPWParameterDlg_UIBuilder.h"
#include "UElasResultFilterDlg.h"
#include "UEditObFGFormulaDlg.h"
#include "UEditObFGFormulaDlg_UIBuilder.h"
#include "UEditObGAFormulaDlg.h"
#include "UEditObGAFormulaDlg_UIBuilder.h"
#include "UElasResultFilterDlg_UIBuilder.h"
#include "UKeenFLCParamSettingDlg.h"
#include "UKeenFLCParamSettingDlg_UIBuilder.h"
#include "UKeenPFMeasParamDlg.h"
#include "UKeenPFMeasParamDlg_UIBuilder.h"
#include "UKeenPFMeasParamHideDlg.h"
#include "UKeenPFMeasParamHideDlg_UIBuilder.h"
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
    U2118CustomNewItemDialog::m_pViewCreator = &U2118CustomNewItemDialog_UIBuilder::Create;
    UPWParameterDlg::m_pViewCreator = &UPWParameterDlg_UIBuilder::Create;
    UCARPWParameterDlg::m_pViewCreator = &UCARPWParameterDlg_UIBuilder::Create;
    UKeenPFMeasParamDlg::m_pViewCreator = &UKeenPFMeasParamDlg_UIBuilder::Create;
    UKeenPFMeasParamHideDlg::m_pViewCreator = &UKeenPFMeasParamHideDlg_UIBuilder::Create;
    URAPMenuInputDlg::m_pViewCreator = &URAPMenuInputDlg_UIBuilder::Create;
    UAlsVelMenuInputDlg::m_pViewCreator = &UAlsVelMenuInputDlg_UIBuilder::Create;
    UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create;
    UElasResultFilterDlg::m_pViewCreator = &UElasResultFilterDlg_UIBuilder::Create;
    UKeenFLCParamSettingDlg::m_pViewCreator = &UKeenFLCParamSettingDlg_UIBuilder::Create;
}
