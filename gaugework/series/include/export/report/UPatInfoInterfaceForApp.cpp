/*
 * Turns a layout file into the tables, rows and columns of the patient-information page.
 * ParseTemplate reads the file and walks down through Parse, ParseGroup, ParseRow and ParseColumn,
 * each level building its record by value and returning it to the one above. The data provider
 * decides how a column ends: with one, the caption key is handed over to be filled in; without
 * one, the key stays. The object owns its provider, so copying duplicates it and the destructor
 * deletes it.
 */
#include "UPatInfoInterfaceForApp.h"

#include "UEnvironmentConfig.h"
#include "UGroupNode2.h"
#include "UPatInfoDataProvider.h"
#include "UPatInfoParser.h"
#include "UReportNodeList2.h"
#include "URowNodeList2.h"
#include "UTextNode2.h"

namespace
{
std::string LayoutPath(const char* sz_key)
{
    // A location that is not configured becomes an empty path instead of a null pointer, from
    // which std::string must not be built.
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation(sz_key, true);
    return sz_path != nullptr ? std::string(sz_path) : std::string();
}
} // namespace

UPatInfoInterfaceForApp::UPatInfoInterfaceForApp()
{
    ParseTemplate(LayoutPath("PATIENTINFO_TEMPLATE"));
}

UPatInfoInterfaceForApp::UPatInfoInterfaceForApp(int32_t n_patient, int32_t n_study, int32_t n_series,
                                                 int32_t n_gestations, int32_t n_cur_fetus, const UGUID& exam_mode,
                                                 const std::string& str_exam_text, int32_t n_cur_exam)
    : m_pDataProvider(new UPatInfoDataProvider())
{
    // The provider needs the exam keys, its field tables and the refreshed exam info before
    // ParseTemplate, since the columns are filled during parsing.
    m_pDataProvider->SetExamInfo(n_patient, n_study, n_series, n_gestations, n_cur_fetus, exam_mode, str_exam_text,
                                 n_cur_exam);
    m_pDataProvider->InitPatInfoFieldTables();
    m_pDataProvider->RefreshExamInfo();
    ParseTemplate(LayoutPath("PATIENTINFO_TEMPLATE_V2"));
}

UPatInfoInterfaceForApp::UPatInfoInterfaceForApp(UPatInfoDataProvider* p_provider) : m_pDataProvider(p_provider)
{
}

UPatInfoInterfaceForApp::UPatInfoInterfaceForApp(const UPatInfoInterfaceForApp& other)
    : m_PageData(other.m_PageData),
      m_pDataProvider(other.m_pDataProvider != nullptr ? new UPatInfoDataProvider(*other.m_pDataProvider) : nullptr)
{
}

UPatInfoInterfaceForApp& UPatInfoInterfaceForApp::operator=(const UPatInfoInterfaceForApp& other)
{
    if (this == &other)
        return *this;
    // The new provider is made before the old one is deleted, so an exception while copying leaves
    // this object unchanged.
    UPatInfoDataProvider* p_copy =
        other.m_pDataProvider != nullptr ? new UPatInfoDataProvider(*other.m_pDataProvider) : nullptr;
    delete m_pDataProvider;
    m_pDataProvider = p_copy;
    m_PageData = other.m_PageData;
    m_pNodeList = nullptr;
    return *this;
}

UPatInfoInterfaceForApp::~UPatInfoInterfaceForApp()
{
    delete m_pDataProvider;
    m_pDataProvider = nullptr;
}

void UPatInfoInterfaceForApp::ParseTemplate(const std::string& str_path)
{
    UPatInfoParser parser(str_path);
    // The nodes are used only while the local parser exists; m_pNodeList is cleared afterwards so
    // that no pointer to them stays behind.
    m_pNodeList = parser.GetNodeList();
    Parse(m_pNodeList);
    m_pNodeList = nullptr;
}

void UPatInfoInterfaceForApp::Parse(UReportNodeList2* p_list)
{
    if (p_list == nullptr)
        return;
    for (UReportNode2* p_node : p_list->GetNodes())
        if (dynamic_cast<UGroupNode2*>(p_node) != nullptr)
            m_PageData.m_vtTableData.push_back(ParseGroup(p_node));
}

SPatInfoTableData UPatInfoInterfaceForApp::ParseGroup(UReportNode2* p_node)
{
    SPatInfoTableData table;
    auto* p_group = dynamic_cast<UGroupNode2*>(p_node);
    if (p_group == nullptr)
        return table;
    table.m_nCondType = p_group->GetCondType();
    // The type list is taken over whole and no group is filtered by it, unlike the handler's
    // tables, which carry the single entry that matched.
    table.m_strType = p_group->m_strType;
    for (UReportNode2* p_child : p_group->GetChildren().GetNodes())
        if (dynamic_cast<URowNodeList2*>(p_child) != nullptr)
            table.m_vtRowData.push_back(ParseRow(p_child));
    return table;
}

SPatInfoRowData UPatInfoInterfaceForApp::ParseRow(UReportNode2* p_node)
{
    SPatInfoRowData row;
    auto* p_row = dynamic_cast<URowNodeList2*>(p_node);
    if (p_row == nullptr)
        return row;
    row.m_nHeight = p_row->m_nHeight;
    row.m_nWidth = p_row->m_nWidth;
    row.m_nTopMargin = p_row->m_nTopMargin;
    row.m_nCondType = p_row->GetCondType();
    row.m_nBottomMargin = p_row->m_nBottomMargin;
    for (UReportNode2* p_child : p_row->GetChildren().GetNodes())
        if (dynamic_cast<UTextNode2*>(p_child) != nullptr)
            row.m_vtColumnData.push_back(ParseColumn(p_child));
    return row;
}

SPatInfoColumnData UPatInfoInterfaceForApp::ParseColumn(UReportNode2* p_node)
{
    SPatInfoColumnData column;
    auto* p_text = dynamic_cast<UTextNode2*>(p_node);
    if (p_text == nullptr)
        return column;
    column.m_strCaption = p_text->m_strValue;
    column.m_strNodeType = p_text->m_strType;
    column.m_nWidth = p_text->m_nWidth;
    // The caption still holds the layout key here, so it has to be set before this call.
    if (m_pDataProvider != nullptr)
        m_pDataProvider->FillPatInfoColumn(column);
    // The colon is added last, so the provider sees the bare key. Without a provider a "TITLE"
    // column with the key "PatientName" ends up as "PatientName:".
    if (column.m_strNodeType == "TITLE")
        column.m_strCaption += ":";
    return column;
}
