/*
 * Holds up to two packs built over one report data manager, a preview pack and a report data pack,
 * and forwards the application's calls to them. The preview calls need CreateReportProviderObj
 * with kind 0 or 1 first; without it they report an assertion and give null or do nothing. The
 * report data pack can be made by kind 2, but StartParseReportTemplate makes its own and starts
 * it.
 */
#include "UMeasReportDataForApp.h"

#include "UException.h"
#include "UMeasReportDataPackImpl.h"
#include "UMeasReportPreviewDataPackImpl.h"

// Leaves the manager null, so packs created from an object built this way receive a null manager.
UMeasReportDataForApp::UMeasReportDataForApp(int32_t n_first, int32_t n_second, int32_t n_third,
                                             const UGUID& exam_mode, const std::string& str_template)
    : m_ExamModeId(exam_mode), m_strTemplateName(str_template), m_nFirst(n_first), m_nSecond(n_second),
      m_nThird(n_third)
{
}

UMeasReportDataForApp::UMeasReportDataForApp(UReportDataManagerV2* p_manager) : m_pRptDataMng(p_manager) {}

// Only the packs are deleted; the manager and the registered provider belong to others.
UMeasReportDataForApp::~UMeasReportDataForApp()
{
    delete m_pRptDataPreivew;
    delete m_pRptDataPack;
}

void UMeasReportDataForApp::CreateReportProviderObj(DATA_PROVIDER_TYPE n_kind)
{
    switch (n_kind)
    {
    case 0:
    case 1:
        // The old pack goes first, so a pointer taken earlier from GetPreviewPack is dangling
        // after this call.
        delete m_pRptDataPreivew;
        m_pRptDataPreivew = new UMeasReportPreviewDataPackImpl(m_pRptDataMng);
        break;
    case 2:
        delete m_pRptDataPack;
        m_pRptDataPack = new UMeasReportDataPackImpl(m_pRptDataMng);
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
}

void UMeasReportDataForApp::RegisterReportDataProvider(UMeasReportDataProviderBase* p_provider)
{
    if (p_provider == nullptr)
        UException::Assert("pRptDataProvider", "", __FILE__, __LINE__);
    // Kept without ownership and handed over on each GetMeasItemTree call, so the provider must
    // stay alive until it is replaced or no longer used.
    m_pRptDataProvider = p_provider;
}

URptMeasPatientInfoPreview* UMeasReportDataForApp::GetMeasPtInfoItemTree()
{
    if (m_pRptDataPreivew == nullptr)
    {
        UException::Assert("m_pRptDataPreivew", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_pRptDataPreivew->GetMeasPtInfoItemTree();
}

URptMeasurementPreview* UMeasReportDataForApp::GetMeasItemTree()
{
    if (m_pRptDataPreivew == nullptr)
    {
        UException::Assert("m_pRptDataPreivew", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_pRptDataPreivew->GetMeasItemTree(m_pRptDataProvider);
}

void UMeasReportDataForApp::SetReportSetting(bool b_1, bool b_2, bool b_3, bool b_4, bool b_5, bool b_6, bool b_7,
                                             bool b_8, bool b_9, int n_10)
{
    if (m_pRptDataPreivew == nullptr)
    {
        UException::Assert("m_pRptDataPreivew", "", __FILE__, __LINE__);
        return;
    }
    m_pRptDataPreivew->SetReportSetting(b_1, b_2, b_3, b_4, b_5, b_6, b_7, b_8, b_9, n_10);
}

void UMeasReportDataForApp::StartParseReportTemplate()
{
    // A pack made earlier by kind 2 is discarded here, even if it was never started.
    delete m_pRptDataPack;
    m_pRptDataPack = new UMeasReportDataPackImpl(m_pRptDataMng);
    m_pRptDataPack->BuildReportData();
}

void UMeasReportDataForApp::EndMeasDataThread()
{
    if (m_pRptDataPack != nullptr)
        m_pRptDataPack->StopDataCollect();
}
