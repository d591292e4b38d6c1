#include "UMeasEExportXMLWriter.h"

#include "UAtomicFileReplace.h"
#include "UBaseMeasOpDef.h"
#include "UDBInterface.h"
#include "UException.h"
#include "UMeasCodes.h"
#include "UMeasDefManagerEx.h"
#include "UMeasEExportXMLText.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasZuvavirAccessor.h"
#include "UReportTemplate.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cerrno>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
// The mode types asked when no template chooses one; 11 and 13 are no
// modes of their own.
constexpr int32_t kAllSTQModes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 16, 17, 18, 19, 20};

// The words of a command line: blanks (spaces, tabs) separate words unless
// inside double quotes; the quotes themselves are dropped, and "" gives an
// empty word.
std::vector<std::string> SplitCommandLine(const std::string& str_line)
{
    std::vector<std::string> vec_words;
    std::string str_word;
    bool b_in_word = false;
    bool b_quoted = false;
    for (char c : str_line)
    {
        if (c == '"')
        {
            b_quoted = !b_quoted;
            b_in_word = true;
        }
        else if (!b_quoted && (c == ' ' || c == '\t'))
        {
            if (b_in_word)
                vec_words.push_back(str_word);
            str_word.clear();
            b_in_word = false;
        }
        else
        {
            str_word += c;
            b_in_word = true;
        }
    }
    if (b_in_word)
        vec_words.push_back(str_word);
    return vec_words;
}

} // namespace

UMeasEExportXMLWriter::UMeasEExportXMLWriter(UReportTemplate* p_template, UDBInterface* p_db, int32_t n_exam_index,
                                             UPatientArchives* p_archives)
    : m_pReportTemplate(p_template), m_pDBInterface(p_db), m_nExamIndex(n_exam_index), m_pPatientArchives(p_archives)
{
    if (m_pDBInterface == nullptr)
    {
        UException::Assert("NULL != p_db_interface", "", __FILE__, __LINE__);
        return;
    }
    m_pDataSource = m_pDBInterface->GetDataSource();
    PrepareData();
}

UMeasEExportXMLWriter::UMeasEExportXMLWriter(UDBInterface* p_db) : m_pDBInterface(p_db)
{
    if (m_pDBInterface == nullptr)
    {
        UException::Assert("NULL != p_db_interface", "", __FILE__, __LINE__);
        return;
    }
    m_pDataSource = m_pDBInterface->GetDataSource();
    PrepareAllSTQData();
    PrepareAllSTEQData();
}

UMeasEExportXMLWriter::~UMeasEExportXMLWriter() = default;

bool UMeasEExportXMLWriter::HasData() const
{
    return !m_vElasData.empty() || !m_vElasRatioData.empty() || !m_vStrainData.empty() ||
           !m_vStrainRatioData.empty() || !m_lsmData.m_mapPoint.empty() || !m_vSTQData.empty() ||
           !m_vSTEQData.empty() || !m_vDRData.empty() || !m_vRACData.empty() || !m_lstTable.m_vResults.empty();
}

// ---- preparation ----

void UMeasEExportXMLWriter::PrepareData()
{
    // Everything below follows the template; without one (no report open)
    // there is nothing to choose by.
    if (m_pReportTemplate == nullptr)
        return;
    PrepareDataByRpt();
    PrepareSTQData();
    PrepareSTEQData();
    PrepareLSMData();
    PrepareLSTData();
}

void UMeasEExportXMLWriter::PrepareAllData()
{
    PrepareAllSTQData();
    PrepareAllSTEQData();
}

void UMeasEExportXMLWriter::PrepareAllSTQData()
{
    for (int32_t n_mode : kAllSTQModes)
        m_pDBInterface->GetAllSTQData_STEQ(ELAS_REPORT_STQ, n_mode, m_vSTQData);
}

void UMeasEExportXMLWriter::PrepareAllSTEQData()
{
    for (int32_t n_mode : kAllSTQModes)
        m_pDBInterface->GetAllSTQData_STEQ(ELAS_REPORT_STEQ, n_mode, m_vSTEQData);
}

void UMeasEExportXMLWriter::PrepareDataByRpt()
{
    UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(m_pReportTemplate->GetRptStudyId());
    auto* p_study = dynamic_cast<UBaseMeasRptStudyDef*>(p_node);
    if (p_study == nullptr || p_study->GetNodeType() < MEAS_NODE_RPT_STUDY_STD ||
        p_study->GetNodeType() > MEAS_NODE_RPT_STUDY_CUSTOM || !p_study->IsCustom())
        return;
    InitElasDataOfStudy(p_study);
}

void UMeasEExportXMLWriter::PrepareSTQData()
{
    m_pDBInterface->GetAllSTQData_STEQ(ELAS_REPORT_STQ, m_pReportTemplate->GetSTQModeType(), m_vSTQData);
}

void UMeasEExportXMLWriter::PrepareSTEQData()
{
    m_pDBInterface->GetAllSTQData_STEQ(ELAS_REPORT_STEQ, m_pReportTemplate->GetSTEQModeType(), m_vSTEQData);
}

void UMeasEExportXMLWriter::PrepareLSMData()
{
    const char* sz_name = nullptr;
    ElasReportDataType e_type = ELAS_REPORT_LSM;
    if (m_pReportTemplate->LSMDataVisible())
        sz_name = "LSM";
    else if (m_pReportTemplate->GetAppRegion() == MEAS_PACK_BASIC)
    {
        sz_name = "TSM";
        e_type = ELAS_REPORT_TSM;
    }
    if (sz_name == nullptr)
        return;
    m_pDBInterface->GetAllLSMData(m_lsmData, e_type);
    m_lsmData.m_strName = sz_name;
}

void UMeasEExportXMLWriter::PrepareLSTData()
{
    // LST results are shown where LSM results are.
    if (!m_pReportTemplate->LSMDataVisible() || !m_pDBInterface->HasLSTData())
        return;
    m_pDBInterface->GetLSTData(m_lstTable);
    m_pDBInterface->GetLSTStatisData(m_lstStatis);
}

// ---- the document ----

bool UMeasEExportXMLWriter::WriteToXML(const char* p_file_path)
{
    if (p_file_path == nullptr)
    {
        UException::Assert("NULL != p_file_path", "", __FILE__, __LINE__);
        return false;
    }
    // The document goes before the writer that made it.
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    if (p_doc == nullptr)
        return false;
    ElasElementPtr p_root(p_doc->CreateElement("ElasData"));
    ElasElementPtr p_patient(p_doc->CreateElement("PatientInfo"));
    if (p_root == nullptr || p_patient == nullptr)
        return false;

    UMeasPatientInfoDataDef info;
    if (UMeasZuvavirAccessor* p_accessor = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_accessor->GetPatientInfo(m_nExamIndex, m_nExamIndex, m_nExamIndex, &info);
    std::string str_id = info.m_strPatientId;
    if (!info.m_strOtherPatientId.empty())
        str_id += "/" + info.m_strOtherPatientId;
    p_patient->SetAttributeEx("ID", str_id);
    std::string str_name = info.m_strNamePart1;
    if (!info.m_strNamePart2.empty())
    {
        if (!str_name.empty())
            str_name += ",";
        str_name += info.m_strNamePart2;
    }
    if (!info.m_strNamePart3.empty())
    {
        if (!str_name.empty())
            str_name += " ";
        str_name += info.m_strNamePart3;
    }
    p_patient->SetAttributeEx("Name", str_name);
    const bool b_patient = p_root->AppendChild(p_patient.release());

    UXmlDocument* p_document = p_doc.get();
    UXmlElement* p_doc_root = p_root.get();
    FormatElasData(p_document, p_doc_root);
    FormatElasRatioData(p_document, p_doc_root);
    FormatLSMData(p_document, p_doc_root);
    FormatDRatioData(p_document, p_doc_root);
    FormatRACData(p_document, p_doc_root);
    FormatSTEQData(p_document, p_doc_root);
    FormatSTQData(p_document, p_doc_root);
    FormatLSTData(p_document, p_doc_root);
    FormatStrainData(p_document, p_doc_root);
    FormatStrainRatioData(p_document, p_doc_root);

    if (!b_patient || !p_doc->AppendChild(p_root.release()))
        return false;
    std::string str_text;
    if (!writer.WriteToText(p_document, str_text))
        return false;
    // The file names the patient.
    return UAtomicFileReplace::Replace(p_file_path, str_text, UAtomicFileReplace::kOwnerOnly);
}

bool UMeasEExportXMLWriter::WriteToXML(UXmlDocument* p_doc, UXmlElement* p_parent)
{
    FormatSTEQData(p_doc, p_parent);
    FormatSTQData(p_doc, p_parent);
    return true;
}

// ---- running a program ----

bool UMeasEExportXMLWriter::Exec(std::string str_command)
{
    const std::vector<std::string> vec_args = SplitCommandLine(str_command);
    if (vec_args.empty() || vec_args[0].empty())
        return false;
    std::vector<char*> vec_argv;
    for (const std::string& str_arg : vec_args)
        vec_argv.push_back(const_cast<char*>(str_arg.c_str()));
    vec_argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, vec_argv[0], nullptr, nullptr, vec_argv.data(), environ) != 0)
        return false;
    // Nobody waits for the program; a thread of its own collects it when it
    // ends, so that it does not stay behind as a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
    return true;
}
