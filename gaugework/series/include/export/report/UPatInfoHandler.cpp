/*
 * Builds the patient-information page of the current report and answers later reads and changes of
 * single header values. The constructor prepares the data provider, then walks the cached layout;
 * BuildTable tries a group's type entries one after another and TryTypeEntry decides whether an
 * entry fits and has the rows parsed by m_PatInfo. The finished page is stored there and
 * GetPatInfo hands out copies of it. Value reads and saves bypass the stored page and go to the
 * averaging manager and the parameter calculator, so a change of method does not alter the page
 * already built.
 */
#include "UPatInfoHandler.h"

#include "NLSTranslate.h"
#include "UAvgGACalcManager.h"
#include "UDBData.h"
#include "UDataFormatTool.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UGroupNode2.h"
#include "UObject.h"
#include "UPatInfoDataProvider.h"
#include "UPatInfoParserCache.h"
#include "UPatientInfoParaCalculator.h"
#include "UReportDataManagerV2.h"
#include "UReportNodeList2.h"
#include "UReportTemplate.h"
#include "URowNodeList2.h"
#include "UStringUtility.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr int kMeasManager = 2471;
constexpr int kMsgAveragingMethodChanged = 26314;
// The application sends these kinds back from a column's m_nValueKind, so they have to agree with
// the kinds given to the columns.
constexpr int kKindAveragingMethod = 81;
constexpr int kKindUltrasoundGA = 82;
constexpr int kKindUltrasoundEDDCaption = 83;
constexpr int kKindUltrasoundEDD = 84;
constexpr int kQasModule = 4;
constexpr int kSteModule = 5;

std::string Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

std::string AveragingMethodCaption()
{
    return Tr(UAvgGACalcManager::GetInstance()->GetUAType() == UOB_UA_CUA ? "CUA" : "AUA");
}
} // namespace

UPatInfoHandler::UPatInfoHandler()
    : m_PatInfo(new UPatInfoDataProvider()), m_pReportDataManager(GetCurrentReportDataManager())
{
    // Borrowed: m_PatInfo owns the provider and deletes it in its destructor.
    UPatInfoDataProvider* p_provider = m_PatInfo.m_pDataProvider;
    // The report is set before the field tables and the exam info are prepared, and all three
    // steps come before the first BuildTable, because parsing a row already lets the provider fill
    // its columns.
    p_provider->SetReportDataManager(m_pReportDataManager);
    p_provider->InitPatInfoFieldTables();
    p_provider->RefreshExamInfo();
    // Without a report there is nothing to describe: the page stays empty.
    if (m_pReportDataManager == nullptr)
        return;
    // A database interface the provider already has is kept; the report's is just the fallback.
    if (p_provider->GetDBInterface() == nullptr)
        p_provider->SetDBInterface(m_pReportDataManager->GetDBInterface());
    // Has to be set before the groups are walked: TryTypeEntry compares against it.
    m_strSubRptType = m_pReportDataManager->GetSubRptType();

    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation("PATIENTINFO_TEMPLATE_V2", true);
    if (sz_path == nullptr || sz_path[0] == '\0')
        return;
    UReportNodeList2* p_groups = UPatInfoParserCache::GetNodeList(sz_path);
    if (p_groups == nullptr)
        return;
    for (UReportNode2* p_node : p_groups->GetNodes())
    {
        SPatInfoTableData table;
        if (BuildTable(p_node, table))
            m_PatInfo.m_PageData.m_vtTableData.push_back(std::move(table));
    }
}

UPatInfoHandler::~UPatInfoHandler() = default;

bool UPatInfoHandler::BuildTable(UReportNode2* p_node, SPatInfoTableData& table)
{
    auto* p_group = dynamic_cast<UGroupNode2*>(p_node);
    if (p_group == nullptr)
        return false;
    table.m_nCondType = p_group->GetCondType();
    table.m_strSubType = p_group->m_strSubType;
    table.m_bTableFlag = p_group->m_bThirdFlag;
    table.m_nTableMode = p_group->m_nSecondExtra;
    table.m_lTableExtra = p_group->m_nThirdExtra;
    table.m_dLeftMargin = p_group->m_dLeftMargin;
    std::vector<std::string> vec_entries;
    UStringUtility::SplitString(p_group->m_strType, "|", vec_entries);
    for (const std::string& str_entry : vec_entries)
        if (TryTypeEntry(p_group, str_entry, table))
        {
            // The table carries the one entry that matched, not the whole list. For
            // "QASCurve|common" in a report of another name the first entry is refused, the second
            // fits and m_strType becomes "common".
            table.m_strType = str_entry;
            return true;
        }
    return false;
}

bool UPatInfoHandler::TryTypeEntry(UGroupNode2* p_group, const std::string& str_entry, SPatInfoTableData& table)
{
    // "common" skips both the name check and the sub type check; an empty entry skips the name
    // check alone.
    const bool b_common = str_entry == "common";
    if (!b_common && !str_entry.empty())
    {
        UReportTemplate* p_template = m_pReportDataManager->GetCurReportTemplate();
        // The sub-report type, when there is one, takes the place of the template's name key, so a
        // group that names just the template is refused in a sub-report.
        const std::string str_report =
            !m_strSubRptType.empty() ? m_strSubRptType
                                     : (p_template != nullptr ? std::string(p_template->GetReportNameKey()) : "");
        if (str_entry != str_report)
            return false;
    }
    // The sub type a group must carry depends on the display module: "QAS" for module 4, "STE" for
    // module 5, empty for others. Under the sub-report "QASCurve" the module is not asked and the
    // expected text stays empty, so a "QAS" group is refused there even in module 4.
    std::string str_expected_sub_type;
    if (m_strSubRptType != "QASCurve")
    {
        const int n_module = m_pReportDataManager->GetCurDisplayReportModule();
        if (n_module == kQasModule)
            str_expected_sub_type = "QAS";
        else if (n_module == kSteModule)
            str_expected_sub_type = "STE";
    }
    if (!b_common && table.m_strSubType != str_expected_sub_type)
        return false;

    std::vector<URowNodeList2*> vec_rows;
    for (UReportNode2* p_child : p_group->GetChildren().GetNodes())
        if (auto* p_row = dynamic_cast<URowNodeList2*>(p_child))
            vec_rows.push_back(p_row);
    if (vec_rows.empty())
    {
        m_PatInfo.m_PageData.m_vtTableData.push_back(table);
        return false;
    }
    for (URowNodeList2* p_row : vec_rows)
        table.m_vtRowData.push_back(m_PatInfo.ParseRow(p_row));
    return true;
}

void UPatInfoHandler::GetPatInfo(SPatInfoPageData& out)
{
    out = m_PatInfo.GetPatInfo();
}

void UPatInfoHandler::SavePatInfoItemValue(const std::string&, int n_kind, const std::string&,
                                           const std::string& str_value)
{
    if (m_pReportDataManager == nullptr || n_kind != kKindAveragingMethod)
        return;
    int32_t n_method = UOB_UA_AUA;
    // The value is compared with the translated captions, so it must be in the language in use
    // now, as the text from GetPatInfoItemValue is.
    if (str_value == Tr("CUA"))
        n_method = UOB_UA_CUA;
    else if (str_value != Tr("AUA"))
        UException::Assert("false", "", __FILE__, __LINE__);
    // Kept or dropped when the report edit ends.
    UAvgGACalcManager::GetInstance()->SetUAType(n_method);
    // The method is already set at this point: without a store the choice still stands and just
    // the message is left out.
    UDBMeasManage* p_store = m_pReportDataManager->GetDBMeasManage();
    if (p_store == nullptr)
        return;
    UObject sender;
    // Sent after SetUAType, so a receiver that asks the manager finds the new method. The store's
    // address travels as a plain number, and the receiver must turn it back into a pointer.
    sender.SendSyncMessage(kMeasManager, kMsgAveragingMethodChanged, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(p_store)));
}

void UPatInfoHandler::GetPatInfoItemValue(const std::string&, int n_kind, const std::string&, std::string& str_value)
{
    if (m_pReportDataManager == nullptr)
        return;
    switch (n_kind)
    {
    case kKindAveragingMethod:
        str_value = AveragingMethodCaption();
        break;
    case kKindUltrasoundGA:
    {
        UDBIntData ga;
        UPatientInfoParaCalculator::GetUltraSoundGA(m_pReportDataManager->GetDBInterface(),
                                                    m_pReportDataManager->GetCurReportTemplate(),
                                                    m_pReportDataManager->GetCurFetus(), ga);
        std::string str_text;
        // A GA that is not in range gives an empty text, which replaces whatever str_value held
        // before.
        if (ga.GetFlag() == MEAS_DATA_IN_RANGE)
            UDataFormatTool::FormatData2WeekDayString(ga.GetValue(), str_text);
        str_value = str_text;
        break;
    }
    case kKindUltrasoundEDDCaption:
        // The caption names the method now set: if "EDD#02" translates to "EDD" and the method is
        // CUA, the result is "EDD(CUA):".
        str_value = Tr("EDD#02") + "(" + AveragingMethodCaption() + "):";
        break;
    case kKindUltrasoundEDD:
        UPatientInfoParaCalculator::GetUltraSoundEDD(m_pReportDataManager->GetDBInterface(),
                                                     m_pReportDataManager->GetCurReportTemplate(),
                                                     m_pReportDataManager->GetCurFetus(), str_value, nullptr);
        break;
    // An unknown kind leaves str_value as the caller passed it.
    default:
        break;
    }
}
