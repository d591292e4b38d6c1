#include "UReportDataManagerV2.h"

#include "UAssignedDataRptProvider.h"
#include "UCommonTimer.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UExamModeProvider.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasZuvavirAccessor.h"
#include "UObject.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr int kPresetService = 2478;
constexpr int kMsgGetTemplates = 26394;
constexpr int kMsgTemplateById = 26398;
constexpr int kMsgTemplateOfExam = 26399;
constexpr int32_t kKeenBrainGeneralItem = 129612;
constexpr int32_t kKeenBrainObItem = 129633;

int64_t AskPresetService(int n_msg, int64_t n_wparam, const void* p_payload)
{
    UObject sender;
    return sender.SendSyncMessage(kPresetService, n_msg, n_wparam,
                                  static_cast<int64_t>(reinterpret_cast<intptr_t>(p_payload)));
}

UMeasZuvavirAccessor* Host()
{
    return UMeasZuvavirAccessorMng::Instance()->GetAccessor();
}
} // namespace

UReportDataManagerV2::UReportDataManagerV2(const UGUID& exam_mode, const std::string& str_template, int32_t n_patient,
                                           int32_t n_study, int32_t n_series, int32_t n_cur_exam,
                                           const std::string& str_meas_file, const UMeasPatientInfoDataDef& info)
    : m_PatientInfo(info), m_nCurExamIndex(n_cur_exam), m_nPatientIndex(n_patient), m_nStudyIndex(n_study),
      m_nSeriesIndex(n_series), m_ExamMode(exam_mode), m_strMeasFile(str_meas_file)
{
    LoadTemplateList();
    InitFetusAndElasMetric();
    SetCurReportTemplate(str_template);
    InitExamData();
}

UReportDataManagerV2::UReportDataManagerV2(UPatientArchives* p_archives, const UGUID& exam_mode, int32_t n_patient,
                                           int32_t n_study, int32_t n_series, int32_t n_cur_exam, int32_t n_fetus,
                                           const std::string& str_meas_file, const UMeasPatientInfoDataDef& info)
    : m_PatientInfo(info), m_nCurExamIndex(n_cur_exam), m_nPatientIndex(n_patient), m_nStudyIndex(n_study),
      m_nSeriesIndex(n_series), m_ExamMode(exam_mode), m_strMeasFile(str_meas_file), m_pPatientArchives(p_archives),
      m_nCurFetus(n_fetus)
{
    LoadTemplateList();
    SetReportTemplate(m_ExamMode);
    CheckCurRptTemplate();
    InitFetusAndElasMetric();
    InitExamData();
}

UReportDataManagerV2::~UReportDataManagerV2()
{
    for (UReportTemplate* p_template : m_vecTemplates)
        delete p_template;
    m_vecTemplates.clear();
    delete m_pReportTemplate;
    delete m_pPrivateDB;
    delete m_pDBInterface;
    delete m_pAssignedData;
}

void UReportDataManagerV2::LoadTemplateList()
{
    AskPresetService(kMsgGetTemplates, 0, &m_vecTemplates);
}

void UReportDataManagerV2::SetExamIndex(int32_t n_series, int32_t n_study, const std::string& str_meas_file)
{
    m_nSeriesIndex = n_series;
    m_nStudyIndex = n_study;
    m_strMeasFile = str_meas_file;
    InitExamData();
}

void UReportDataManagerV2::RefreshPatientInfo()
{
    if (m_PatientInfo.m_nExamIndex == m_nSeriesIndex)
        return;
    if (UMeasZuvavirAccessor* p_host = Host())
        p_host->GetPatientInfo(m_nPatientIndex, m_nStudyIndex, m_nSeriesIndex, &m_PatientInfo);
}

void UReportDataManagerV2::RefreshReportTemplate()
{
    RefreshPatientInfo();
    SetReportTemplate(m_PatientInfo.m_ExamMode);
    CheckCurRptTemplate();
}

void UReportDataManagerV2::InitExamData()
{
    UCommonTimer timer;
    timer.StartT();
    RefreshPatientInfo();
    if (IsCurrentExam())
        InitCurrentDB();
    else
        InitHistoryExamData();
    USysLog::Instance()->Info("Load db time",
                              UStrLogItem("timer=%d ms", static_cast<int>(timer.Now().ToMillisecond())));
}

void UReportDataManagerV2::InitCurrentDB()
{
    m_pDBManage = UMeasDataManager::Instance()->GetCurMeasDB();
    delete m_pDBInterface;
    m_pDBInterface = new UDBInterface(m_pDBManage);
    if (m_pDBManage != nullptr && !m_pDBManage->IsDBInTransaction())
        m_pDBManage->StartTransaction();
    KeepProviderOnStore();
}

// The provider reads through the query interface just replaced; left on the
// old one it would read freed memory.
void UReportDataManagerV2::KeepProviderOnStore()
{
    if (m_pAssignedData != nullptr)
        m_pAssignedData->UpdateData(m_pDBInterface, m_nCurDisplayModule);
}

void UReportDataManagerV2::InitHistoryExamData()
{
    delete m_pDBInterface;
    m_pDBInterface = nullptr;
    delete m_pPrivateDB;
    m_pPrivateDB = new UDBMeasManage(m_PatientInfo);
    // A file that does not load leaves the store empty: the report shows
    // no values rather than failing.
    UMeasDBTransfer::LoadMeasData(m_pPrivateDB, m_strMeasFile.c_str(), true);
    m_pDBInterface = new UDBInterface(m_pPrivateDB);
    m_pDBManage = m_pPrivateDB;
    KeepProviderOnStore();
}

void UReportDataManagerV2::InitFetusAndElasMetric()
{
    m_nCurElasMetric = 0;
    if (!IsCurrentExam())
        return;
    const int32_t n_metric = UMeasParamMng::GetInstance()->GetElasMetricParam();
    if (n_metric >= 0 && n_metric <= 2)
        m_nCurElasMetric = n_metric;
}

UReportTemplate* UReportDataManagerV2::GetGeneralRptTemplate() const
{
    for (UReportTemplate* p_template : m_vecTemplates)
        if (p_template->GetAppRegion() == 1)
            return p_template;
    return nullptr;
}

MEAS_PACK_TYPE UReportDataManagerV2::GetAppRegion() const
{
    if (m_pReportTemplate == nullptr)
    {
        UException::Assert("m_pReportTemplate", "", "business/report/UReportDataManagerV2", 345);
        return static_cast<MEAS_PACK_TYPE>(0);
    }
    return m_pReportTemplate->GetAppRegion();
}

ElasSTQModeType UReportDataManagerV2::GetCurReportSTQModeType() const
{
    if (m_pReportTemplate == nullptr)
    {
        UException::Assert("m_pReportTemplate", "", "business/report/UReportDataManagerV2", 351);
        return static_cast<ElasSTQModeType>(0);
    }
    return m_pReportTemplate->GetSTQModeType();
}

ElasSTQModeType UReportDataManagerV2::GetCurReportSTEQModeType() const
{
    if (m_pReportTemplate == nullptr)
    {
        UException::Assert("m_pReportTemplate", "", "business/report/UReportDataManagerV2", 357);
        return static_cast<ElasSTQModeType>(0);
    }
    return m_pReportTemplate->GetSTEQModeType();
}

UAssignedDataRptProvider* UReportDataManagerV2::GetAssignedData()
{
    if (m_pAssignedData == nullptr)
        m_pAssignedData = new UAssignedDataRptProvider(m_pDBInterface, m_pReportTemplate, m_nCurDisplayModule);
    return m_pAssignedData;
}

void UReportDataManagerV2::SetCurDisplayReport(REPORT_SUB_MODULE_TYPE n_module)
{
    m_nCurDisplayModule = n_module;
    if (m_pAssignedData != nullptr)
    {
        m_pAssignedData->UpdateData(m_pReportTemplate, m_nCurDisplayModule);
    }
}

void UReportDataManagerV2::SetReportTemplate(const UGUID& exam_mode)
{
    UGUID mode = exam_mode;
    if (mode.IsNull() || !UExamModeProvider().IsExamModeExist(mode))
        if (UMeasImgInterface* p_image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
            mode = p_image->GetCurExamMode();
    delete m_pReportTemplate;
    m_pReportTemplate = reinterpret_cast<UReportTemplate*>(
        static_cast<intptr_t>(AskPresetService(kMsgTemplateOfExam, 1, &mode)));
    if (m_pReportTemplate != nullptr)
        for (UReportTemplate* p_listed : m_vecTemplates)
            if (std::strcmp(p_listed->GetId(), m_pReportTemplate->GetId()) == 0)
            {
                delete m_pReportTemplate;
                m_pReportTemplate = new UReportTemplate(*p_listed);
                break;
            }
    if (m_pAssignedData != nullptr)
    {
        m_pAssignedData->UpdateData(m_pReportTemplate, m_pDBInterface, m_nCurDisplayModule);
    }
    AfterTemplateChange();
}

void UReportDataManagerV2::SetCurReportTemplate(const std::string& str_name)
{
    delete m_pReportTemplate;
    m_pReportTemplate = nullptr;
    for (UReportTemplate* p_listed : m_vecTemplates)
        if (str_name == p_listed->GetId())
        {
            m_pReportTemplate = new UReportTemplate(*p_listed);
            break;
        }
    if (m_pReportTemplate == nullptr)
        m_pReportTemplate = reinterpret_cast<UReportTemplate*>(
            static_cast<intptr_t>(AskPresetService(kMsgTemplateById, 0, str_name.c_str())));
    if (m_pAssignedData != nullptr)
    {
        m_pAssignedData->UpdateData(m_pReportTemplate, m_nCurDisplayModule);
    }
    AfterTemplateChange();
}

void UReportDataManagerV2::AfterTemplateChange()
{
    if (m_pReportTemplate != nullptr && m_pReportTemplate->IsObReportTemplate())
        if (UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator())
            p_calculator->SaveGPMap();
    AddKeenBrainItemToCurReport();
}

void UReportDataManagerV2::CheckCurRptTemplate()
{
    bool b_stress = false, b_stress_second = false, b_ttqa = false, b_tissue = false, b_vector = false;
    if (UMeasZuvavirAccessor* p_host = Host())
        p_host->GetCurExamModeInfo(m_pPatientArchives, m_nSeriesIndex, b_stress, b_stress_second, b_ttqa, b_tissue,
                                   b_vector);
    const bool b_current = IsCurrentExam();
    struct Kind
    {
        bool bEnabled;
        const char* szId;
    };
    const Kind arr_kinds[] = {{b_current && b_tissue, "LV Analysis"},
                              {b_stress && (!b_current || b_stress_second), "SEReportTemplate"},
                              {b_current && b_vector, "Quiver"},
                              {b_current && b_ttqa, "TTQA"}};
    const UReportTemplate* p_chosen = nullptr;
    for (const UReportTemplate* p_template : m_vecTemplates)
    {
        for (const Kind& kind : arr_kinds)
            if (kind.bEnabled && std::strcmp(p_template->GetId(), kind.szId) == 0)
            {
                p_chosen = p_template;
                break;
            }
        if (p_chosen != nullptr)
            break;
    }
    if (p_chosen == nullptr)
        return;
    if (m_pReportTemplate == nullptr || std::strcmp(p_chosen->GetId(), m_pReportTemplate->GetId()) != 0)
        SetCurReportTemplate(p_chosen->GetId());
}

void UReportDataManagerV2::AddKeenBrainItemToCurReport()
{
    if (m_pReportTemplate == nullptr)
        return;
    if (m_pReportTemplate->GetAppRegion() == 1 && !m_pReportTemplate->IsItemExist(kKeenBrainGeneralItem))
        m_pReportTemplate->AddOneItem(kKeenBrainGeneralItem);
    if (m_pReportTemplate->IsObReportTemplate() && !UEMDefine::IsEMRptTemplateId(m_pReportTemplate->GetId()) &&
        !m_pReportTemplate->IsItemExist(kKeenBrainObItem))
        m_pReportTemplate->AddOneItem(kKeenBrainObItem);
}
