#pragma once

#include "UPatInfoInterfaceForApp.h"
#include "URptDataHandlerBase.h"

#include <string>

class UGroupNode2;

// The report data handler of the patient-information page (factory type
// 7): the page of the current report, built once at construction from the
// layout named by "PATIENTINFO_TEMPLATE_V2" (parsed once per run through
// UPatInfoParserCache), keeping the groups whose type list names "common",
// the report or the sub-report; and the header values a user may read
// again or change (the GA averaging method CUA or AUA). Made while no
// report data manager is current, it has an empty page and its value
// operations do nothing. Main task only.
class GAUGEWORK_EXPORT UPatInfoHandler : public URptDataHandlerBase
{
public:
    UPatInfoHandler();
    ~UPatInfoHandler() override;
    UPatInfoHandler(const UPatInfoHandler&) = delete;
    UPatInfoHandler& operator=(const UPatInfoHandler&) = delete;

    void GetPatInfo(SPatInfoPageData& out) override;
    // Kind 81: the averaging method from its translated caption, taken as
    // the report's pending choice, and the store recalculated for it.
    void SavePatInfoItemValue(const std::string& str_key, int n_kind, const std::string& str_extra,
                              const std::string& str_value) override;
    // Kinds 81 to 84: the averaging method, the ultrasound GA, the caption
    // of the ultrasound EDD and the ultrasound EDD.
    void GetPatInfoItemValue(const std::string& str_key, int n_kind, const std::string& str_extra,
                             std::string& str_value) override;

private:
    // A group's table when one of its type entries suits the report; a
    // group without rows is added as it stands while an entry is tried.
    bool BuildTable(UReportNode2* p_node, SPatInfoTableData& table);
    bool TryTypeEntry(UGroupNode2* p_group, const std::string& str_entry, SPatInfoTableData& table);

    UPatInfoInterfaceForApp m_PatInfo;
    UReportDataManagerV2* m_pReportDataManager = nullptr;
    std::string m_strSubRptType;
};
