#include "UMeasApp.h"

#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UCARPWParameterDlg.h"
#include "UCARPWParameterDlg_UIBuilder.h"
#include "UElasResultFilterDlg.h"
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
#include "UKeenThyroidMassRadarWindow.h"
#include "UKeenThyroidMassRadarWindow_UIBuilder.h"
#include "UKeenThyroidMassWindowViewPanel.h"
#include "UKeenThyroidMassWindowViewPanel_UIBuilder.h"
#include "UKeenThyroidStandardPanel.h"
#include "UKeenThyroidStandardPanel_UIBuilder.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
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
    U2118CustomNewItemDialog::m_pViewCreator = &U2118CustomNewItemDialog_UIBuilder::Create;
    UPWParameterDlg::m_pViewCreator = &UPWParameterDlg_UIBuilder::Create;
    UCARPWParameterDlg::m_pViewCreator = &UCARPWParameterDlg_UIBuilder::Create;
    UKeenPFMeasParamDlg::m_pViewCreator = &UKeenPFMeasParamDlg_UIBuilder::Create;
    UKeenPFMeasParamHideDlg::m_pViewCreator = &UKeenPFMeasParamHideDlg_UIBuilder::Create;
    UKeenThyroidMassRadarWindow::m_pViewCreator = &UKeenThyroidMassRadarWindow_UIBuilder::Create;
    URAPMenuInputDlg::m_pViewCreator = &URAPMenuInputDlg_UIBuilder::Create;
    UAlsVelMenuInputDlg::m_pViewCreator = &UAlsVelMenuInputDlg_UIBuilder::Create;
    UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create;
    UElasResultFilterDlg::m_pViewCreator = &UElasResultFilterDlg_UIBuilder::Create;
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
