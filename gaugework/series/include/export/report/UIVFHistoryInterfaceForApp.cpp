/*
 * Builds the two graph lists of the history report. The constructor copies the report position,
 * makes a graph data provider when a measurement store is open, takes the LMP from the patient
 * data and then fills the lists. GetSourceTrendData empties and refills them, so it can run again
 * on the same object. The LMP has to be set before the lists are built, because it fixes the cycle
 * window.
 */
#include "UIVFHistoryInterfaceForApp.h"

#include "UDBInterface.h"
#include "UDateConvertor.h"
#include "UIVFGraphLists.h"
#include "UIVFGraphDataProvider.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UReportDataManagerV2.h"

namespace
{
void Append(UIVFHistoryInterfaceForApp::GraphList& vec_to, const UIVFHistoryInterfaceForApp::GraphList& vec_from)
{
    vec_to.insert(vec_to.end(), vec_from.begin(), vec_from.end());
}
} // namespace

UIVFHistoryInterfaceForApp::UIVFHistoryInterfaceForApp(UReportDataManagerV2* p_manager) : m_pManager(p_manager)
{
    if (p_manager == nullptr)
        return;
    InitBasicPatInfo();
    m_pManagerDBInterface = p_manager->GetDBInterface();
    InitActiveDBInterface();
    if (UMeasDataManager::Instance()->GetCurMeasDB() != nullptr)
        m_pProvider = std::make_shared<UIVFGraphDataProvider>(p_manager, false);
    if (m_pDBInterface != nullptr)
    {
        UMeasPatientInfoDataDef info;
        m_pDBInterface->GetPatientBasicData(info);
        // -1 stands for no LMP; m_LMP then keeps the -1 it starts with.
        if (info.m_nGenLMPDate != -1)
            m_LMP = UDateConvertor::int_to_date(info.m_nGenLMPDate);
    }
    GetSourceTrendData();
}

UIVFHistoryInterfaceForApp::~UIVFHistoryInterfaceForApp() = default;

void UIVFHistoryInterfaceForApp::InitBasicPatInfo()
{
    if (m_pManager == nullptr)
        return;
    m_nFetus = m_pManager->GetCurFetus();
    m_nPatientIndex = m_pManager->GetPatientIndex();
    m_nStudyIndex = m_pManager->GetStudyIndex();
    m_nSeriesIndex = m_pManager->GetSeriesIndex();
}

void UIVFHistoryInterfaceForApp::GetPatientLMPValue(int& n_day) const { n_day = m_LMP.GetJulian(); }

void UIVFHistoryInterfaceForApp::ClearDataVector()
{
    m_Lists.Clear();
    m_vecDiameterGraphs.clear();
    m_vecVolumeGraphs.clear();
}

void UIVFHistoryInterfaceForApp::GetAllFollicleData(int n_side, GraphList& vec_diameters, GraphList& vec_volumes,
                                                    bool b_automatic)
{
    // Without a provider the caller's lists stay as they came in.
    if (m_pProvider)
        UIVFGraphLists::CollectFollicleGraphs(*m_pProvider, m_LMP, n_side, vec_diameters, vec_volumes, b_automatic);
}

void UIVFHistoryInterfaceForApp::GetSourceTrendData()
{
    // Cleared before the provider is tested, so a call without one leaves empty lists, not old
    // ones.
    ClearDataVector();
    if (!m_pProvider)
        return;
    m_Lists.Build(*m_pProvider, m_LMP);
    // The order of the pointers is the order of the graphs: right before left, manual before
    // automatic.
    for (const GraphList* p_list : {&m_Lists.uterus, &m_Lists.rightDiameter, &m_Lists.leftDiameter,
                                    &m_Lists.rightAutoDiameter, &m_Lists.leftAutoDiameter})
        Append(m_vecDiameterGraphs, *p_list);
    for (const GraphList* p_list : {&m_Lists.endometrium, &m_Lists.rightVolume, &m_Lists.leftVolume,
                                    &m_Lists.rightAutoVolume, &m_Lists.leftAutoVolume})
        Append(m_vecVolumeGraphs, *p_list);
}
