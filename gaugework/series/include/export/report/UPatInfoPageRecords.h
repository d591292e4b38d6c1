#pragma once

// The patient-information page of a report as report applications receive
// it: tables (the groups of the layout) of rows of columns (the fields).
// Plain values; every vector owns its elements.

#include <cstdint>
#include <string>
#include <vector>

// One field. m_strCaption holds the layout's field key ("PatientName",
// "ClinicalEDD", ...) until the page fills it with the text to show.
// m_nValueKind is what the application passes back to
// GetPatInfoItemValue and SavePatInfoItemValue.
struct SPatInfoColumnData
{
    std::string m_strCaption;
    std::string m_strValue;
    bool m_bReadOnly = false;
    bool m_bHasValue = true;
    int32_t m_nItemId = -1;
    int32_t m_nValueKind = -1;
    int32_t m_nEditKind = 0;
    int32_t m_nWidth = 0;
    int32_t m_nReserved = 0;
    std::string m_strNodeType;
    int64_t m_lColumnExtra = 0;
    // The choices of a selector, such as the translated "CUA" and "AUA".
    std::vector<std::string> m_vtOptions;
    std::vector<std::string> m_vtExtraTexts;
};

struct SPatInfoRowData
{
    int32_t m_nHeight = 0;
    int32_t m_nWidth = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nCondType = -1;
    int32_t m_nBottomMargin = 0;
    std::vector<SPatInfoColumnData> m_vtColumnData;
};

struct SPatInfoTableData
{
    int32_t m_nCondType = -1;
    std::string m_strType;
    std::string m_strSubType;
    bool m_bTableFlag = false;
    int32_t m_nTableMode = 0;
    int64_t m_lTableExtra = 0;
    double m_dLeftMargin = 0.0;
    std::vector<SPatInfoRowData> m_vtRowData;
};

struct SPatInfoPageData
{
    std::vector<SPatInfoTableData> m_vtTableData;
};
