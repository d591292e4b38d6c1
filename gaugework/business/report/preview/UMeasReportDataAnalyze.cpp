#include "UMeasReportDataAnalyze.h"

#include "UException.h"
#include "UIMTCurveInterfaceForApp.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"

#include <cstdio>

UMeasReportDataAnalyze::UMeasReportDataAnalyze(UReportDataManagerV2* p_manager) : m_pRptDataMng(p_manager)
{
    if (m_pRptDataMng == nullptr)
    {
        UException::Assert("NULL != p_manager", "", __FILE__, __LINE__);
        return;
    }
    m_nPatientIndex = m_pRptDataMng->GetPatientIndex();
    m_nStudyIndex = m_pRptDataMng->GetStudyIndex();
    m_nSeriesIndex = m_pRptDataMng->GetSeriesIndex();
    m_nCurExamIndex = m_pRptDataMng->GetCurExamIndex();
    m_nFetusNum = m_pRptDataMng->GetFetusNum();
    m_nCurFetus = m_pRptDataMng->GetCurFetus();
    m_pDataFilter = new UReportDataFilterV2(m_pRptDataMng, m_nCurFetus);
}

UMeasReportDataAnalyze::~UMeasReportDataAnalyze()
{
    delete m_pDataFilter;
    delete m_pIMTCurveInterface;
}

std::string UMeasReportDataAnalyze::IdText(int32_t n_id)
{
    if (n_id < -99999999 || n_id > 999999999)
        return std::string();
    char sz_text[16];
    std::snprintf(sz_text, sizeof(sz_text), "%d", n_id);
    return sz_text;
}
