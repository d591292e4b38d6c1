#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPatInfoPageRecords.h"

#include <cstdint>
#include <string>

class UPatInfoDataProvider;
class UReportNode2;
class UReportNodeList2;

// The patient-information page of a report for report applications that
// build it themselves: the layout file named by "PATIENTINFO_TEMPLATE" (or
// "PATIENTINFO_TEMPLATE_V2" with exam keys) read into tables, rows and
// columns. Without a report data manager the provider fills nothing, so
// the columns keep their layout keys as captions. A missing or broken
// layout gives an empty page. Main task only.
class GAUGEWORK_EXPORT UPatInfoInterfaceForApp
{
public:
    UPatInfoInterfaceForApp();
    UPatInfoInterfaceForApp(int32_t n_patient, int32_t n_study, int32_t n_series, int32_t n_gestations,
                            int32_t n_cur_fetus, const UGUID& exam_mode, const std::string& str_exam_text,
                            int32_t n_cur_exam);
    // A copy has a provider of its own.
    UPatInfoInterfaceForApp(const UPatInfoInterfaceForApp& other);
    UPatInfoInterfaceForApp& operator=(const UPatInfoInterfaceForApp& other);
    ~UPatInfoInterfaceForApp();

    // Appends one table per group of the layout file (a second call
    // appends again).
    void ParseTemplate(const std::string& str_path);
    SPatInfoPageData GetPatInfo() const { return m_PageData; }

private:
    friend class UPatInfoHandler;

    // The page of a handler over its own provider (taken over); nothing is
    // read.
    explicit UPatInfoInterfaceForApp(UPatInfoDataProvider* p_provider);

    void Parse(UReportNodeList2* p_list);
    // Nodes of another kind than expected (a cell where a group belongs)
    // are left out of the page.
    SPatInfoTableData ParseGroup(UReportNode2* p_node);
    SPatInfoRowData ParseRow(UReportNode2* p_node);
    SPatInfoColumnData ParseColumn(UReportNode2* p_node);

    SPatInfoPageData m_PageData;
    UPatInfoDataProvider* m_pDataProvider = nullptr;
    UReportNodeList2* m_pNodeList = nullptr;
};
