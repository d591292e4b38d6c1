#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>

// One row of an older-format measurement table (the "HistMeasTable" layout):
// one stored datum of an item, its kind, index and value. Defaults follow the
// table's column defaults where it has them (ResultNo 0, Edit 0, Valid 1).
struct GAUGEWORK_EXPORT UMeasRowData
{
    // Value types of the DataType column whose Value text holds a number
    // (0 float; 1, 5 and 7 integers); 3 (float array) and 2, 4 and 15 are
    // texts.
    static bool IsNumericType(std::int32_t n_data_type);

    std::int32_t m_nSeriesIndex = 0; // TAG_SeriesIndex
    std::int32_t m_nCategory = 18;   // Category
    std::int32_t m_nMeasId = -1;     // MeasId
    std::string m_strQualifier;      // Qualifier
    std::int32_t m_nDataId = -1;     // DataId: the item id
    std::int32_t m_nDataItemId = 0;  // DataItemId: the kind of row
    std::int32_t m_nUnit = -1;       // Unit
    std::string m_strValue;          // Value as stored
    std::int32_t m_nDataType = 0;    // DataType
    std::int32_t m_nValid = 1;       // Valid
    std::int32_t m_nIndex = 0;       // ResultNo
    std::int32_t m_nEdit = 0;        // Edit
    std::int32_t m_nScanMode = -1;   // ScanMode
    // The Value read as a number for the numeric DataTypes, else 0.
    float m_fValue = 0.0f;
    std::string m_strDataGUID;       // DataGUId
    std::string m_strMeasGUID;       // MeasGUId
    UGUID m_uControllerUID{0};       // ControllerUID; null for an empty text
    bool m_bRptDisplay = false;      // RptDisplay above 0
};
