#pragma once

#include "GaugeworkExport.h"
#include "UMeasDBAssignData.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UDBInterface;
class UReportTemplate;

// The report sub-module a report data manager shows; 2 is the
// intima-media report.
using REPORT_SUB_MODULE = int32_t;

// The values the user assigned by hand to the report items of the current
// report template: loaded from the store's "AssignData" rows of that
// template, each addressed by a negative report item id (position - 5000),
// changed in memory and rendered as report text. Nothing is written back
// to the store here; a refresh drops the changes not saved elsewhere.
class GAUGEWORK_EXPORT UAssignedDataRptProvider
{
public:
    static constexpr int32_t s_nFirstId = -5000;
    static constexpr int32_t s_nLastId = -3001;
    static constexpr REPORT_SUB_MODULE s_nIMTSubModule = 2;
    // The assignments of the intima-media report are kept under this name,
    // whatever the current template.
    static constexpr const char* s_szIMTTemplateKey = "IMTReportTemplate";

    UAssignedDataRptProvider(UDBInterface* p_store, UReportTemplate* p_template, REPORT_SUB_MODULE n_sub_module);
    UAssignedDataRptProvider(const UAssignedDataRptProvider& other) = default;
    UAssignedDataRptProvider& operator=(const UAssignedDataRptProvider& other) = default;
    ~UAssignedDataRptProvider();

    // Whether the id is one of the ids reserved for assignments.
    static bool IsAssignedData(int32_t n_id) { return n_id >= s_nFirstId && n_id <= s_nLastId; }

    // Each stores what it is given and loads the assignments again.
    void UpdateData(UReportTemplate* p_template, REPORT_SUB_MODULE n_sub_module);
    void UpdateData(UDBInterface* p_store, REPORT_SUB_MODULE n_sub_module);
    void UpdateData(UReportTemplate* p_template, UDBInterface* p_store, REPORT_SUB_MODULE n_sub_module);

    void ClearData();
    // False for an id that names no loaded assignment.
    bool GetData(int32_t n_id, UMeasDBAssignData& data) const;
    bool SetData(int32_t n_id, const UMeasDBAssignData& data);
    // Appends the records changed since the last refresh, by position.
    void GetEditedDataList(std::vector<UMeasDBAssignData>& vec_data) const;
    // Replaces the list's contents with every record, each carrying its
    // report item id as the decimal text of its report name.
    void GetAssignedDataList(std::vector<UMeasDBAssignData>& vec_data) const;
    // The value text; a leading "-" of a velocity is dropped while the host
    // shows velocities as absolute values.
    bool GetDataStrValue(int32_t n_id, std::string& str_value) const;

private:
    void RefreshData();
    void RecordEditedData(int32_t n_position) { m_setEdited.insert(n_position); }
    // The position of an id's record, or -1.
    int32_t PositionOf(int32_t n_id) const;

    std::vector<UMeasDBAssignData> m_vecRecords;
    std::set<int32_t> m_setEdited;
    UDBInterface* m_pStore;
    UReportTemplate* m_pTemplate;
    REPORT_SUB_MODULE m_nSubModule;
};
