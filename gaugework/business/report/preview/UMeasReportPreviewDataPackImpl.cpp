/*
 * Builds the two trees behind the report preview. For the measurements, the analyzer fills an XML
 * document, which is written to a temporary file and read back as a tree; the patient tree is
 * built straight from view data without a file. The settings are passed on to the analyzer, so
 * they have to be set before the measurement tree is requested. The analyzer belongs to this
 * class, while the report manager is only referred to and may be null.
 */
#include "UMeasReportPreviewDataPackImpl.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMeasConfig.h"
#include "UMeasPatientInfoDataFilterV2.h"
#include "UMeasPatientInfoViewData.h"
#include "UMeasReportDataAnalyze.h"
#include "UMeasReportPreviewReader.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "URptPreviewSections.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <memory>
#include <string>

namespace
{
constexpr const char* kPreviewLogger = "zuvavir.application.meas.report.dlg";
constexpr int kBasicRegion = 1;
} // namespace

// The analyzer exists from construction to destruction, which is why the methods use it without a
// null check. It is built from the parameter and so does not depend on the order in which the
// members are initialised.
UMeasReportPreviewDataPackImpl::UMeasReportPreviewDataPackImpl(UReportDataManagerV2* p_manager)
    : m_pRptDataMng(p_manager), m_pDataAnalyze(new UMeasReportDataAnalyze(p_manager))
{
}

UMeasReportPreviewDataPackImpl::~UMeasReportPreviewDataPackImpl()
{
    delete m_pDataAnalyze;
}

UReportTemplate* UMeasReportPreviewDataPackImpl::GetReportTemplate() const
{
    return m_pRptDataMng != nullptr ? m_pRptDataMng->GetCurReportTemplate() : nullptr;
}

bool UMeasReportPreviewDataPackImpl::IsObTemplate() const
{
    const UReportTemplate* p_template = GetReportTemplate();
    return p_template != nullptr && p_template->IsObReportTemplate();
}

// The unnamed parameters are accepted but have no effect. Most of the arguments are neighbouring
// bools, so the compiler will not notice two that are swapped.
void UMeasReportPreviewDataPackImpl::SetReportSetting(bool b_all_fetus, bool, bool, bool b_param, bool,
                                                      bool b_no_side_pairing, bool b_meas_groups, bool b_find_data,
                                                      bool b_imt_data, int n_trend_columns)
{
    m_bDisplayAllFetus = b_all_fetus;
    m_bDisplayParam = b_param;
    m_pDataAnalyze->SetDisplayAllFetus(b_all_fetus);
    m_pDataAnalyze->SetDisplayParam(b_param);
    m_pDataAnalyze->SetNoSidePairing(b_no_side_pairing);
    m_pDataAnalyze->SetMeasGroups(b_meas_groups);
    m_pDataAnalyze->SetFindData(b_find_data);
    m_pDataAnalyze->SetIMTData(b_imt_data);
    m_pDataAnalyze->SetIMTTrendColumns(n_trend_columns);
}

// Returns null if the path or manager is missing, or if building, writing or reading the document
// fails. The provider is stored here and in the analyzer and stays set after the return.
URptMeasurementPreview* UMeasReportPreviewDataPackImpl::GetMeasItemTree(UMeasReportDataProviderBase* p_provider)
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation("TEMP_REPORT_MEAS_FILE", true);
    if (sz_path == nullptr || sz_path[0] == '\0')
    {
        UException::Assert("meas_path", "", __FILE__, __LINE__);
        return nullptr;
    }
    // Copied so that the path does not depend on the configuration's buffer during the long walk
    // below.
    const std::string str_path = sz_path;
    if (m_pRptDataMng == nullptr)
    {
        UException::Assert("m_pReportDataManager", "", __FILE__, __LINE__);
        return nullptr;
    }
    m_nAppRegion = static_cast<int>(m_pRptDataMng->GetAppRegion());
    m_pRptDataProvider = p_provider;
    m_pDataAnalyze->SetDataProvider(p_provider);

    bool b_written = false;
    {
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        UXmlElement* p_root = p_doc != nullptr ? p_doc->CreateElement("root") : nullptr;
        if (p_doc == nullptr || p_root == nullptr)
        {
            UException::Assert("NULL != p_doc && NULL != p_doc_root", "", __FILE__, __LINE__);
            return nullptr;
        }
        m_pDataAnalyze->SetSubReportAttribute(p_root);
        m_pDataAnalyze->AddMeasData(p_doc.get(), p_root);
        // The OB findings are attempted only when find data is switched on, and their result
        // decides below whether breast findings are tried at all.
        const bool b_ob_find = m_pDataAnalyze->GetFindData() && m_pDataAnalyze->AddOBFindData(p_doc.get(), p_root);
        const UReportTemplate* p_template = GetReportTemplate();
        if (p_template != nullptr && p_template->BreastAnalysisVisible() &&
            UMeasConfig::Instance()->IsPackAvailable("Small Parts Package"))
        {
            // The element is placed only when the breast findings were
            // written; otherwise it goes with this scope.
            UXmlElement* p_find = p_doc->CreateElement("FindData");
            if (b_ob_find && m_pDataAnalyze->AddBreastFindData(p_doc.get(), p_find))
                p_root->AppendChild(p_find);
            else
                delete p_find;
        }
        // The root is attached once its content is complete. If attaching fails, the write is not
        // attempted and b_written stays false.
        b_written = p_doc->AppendChild(p_root) && writer.Write(p_doc.get(), str_path.c_str());
    }
    if (!b_written)
    {
        // The file may hold an earlier document, of another exam or
        // patient: it is not read.
        USysLog::Instance()->Error(kPreviewLogger, UStrLogItem("printview: writing the report data file failed"));
        return nullptr;
    }
    USysLog::Instance()->Info(kPreviewLogger, UStrLogItem("printview AddMeasData finished."));
    UMeasReportPreviewReader reader(*this);
    URptMeasurementPreview* p_tree = reader.ReadBack(str_path);
    if (p_tree == nullptr)
        return nullptr;
    // Only the first child carries the region flag: region 1 gives option 0, and a region such as
    // 3 gives 1.
    if (!p_tree->m_vecChildren.empty() && p_tree->m_vecChildren.front() != nullptr)
        p_tree->m_vecChildren.front()->m_nOption = m_nAppRegion != kBasicRegion ? 1 : 0;
    return p_tree;
}

// Never returns null: without view data the caller gets an empty tree. The tree is allocated here
// and handed to the caller.
URptMeasPatientInfoPreview* UMeasReportPreviewDataPackImpl::GetMeasPtInfoItemTree()
{
    auto* p_tree = new URptMeasPatientInfoPreview();
    UMeasPatientInfoDataFilterV2 filter(m_pRptDataMng, m_pDataAnalyze->GetCurFetus());
    std::unique_ptr<UMeasPatientInfoViewData> p_view(filter.GetPatientInfoViewData());
    if (p_view == nullptr)
        return p_tree;
    for (const FormatItem& item : p_view->GetItems())
    {
        auto* p_entry = new URptPreviewBase();
        // The fields shift by one: the type becomes the name, the value becomes the caption, and
        // the width goes into m_strValue. Code that wants the displayed text must read
        // m_strCaption.
        p_entry->m_strName = item.m_strType;
        p_entry->m_strCaption = item.m_strValue;
        p_entry->m_strValue = item.m_strWidth;
        p_tree->m_vecChildren.push_back(p_entry);
    }
    return p_tree;
}
