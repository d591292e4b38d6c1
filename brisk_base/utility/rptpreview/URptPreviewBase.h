#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

// What a report preview item is. The report data document's "Type"
// attribute carries the number; URptUtility::DeleteItem frees an item by
// its real class, but every producer keeps the number matching the class.
// -1 means no type.
enum URptPreviewItemType : int32_t
{
    RPT_ITEM_NO_TYPE = -1,
    UNDEFINED_ITEM = -1,
    MEAS_ROOT = 0,
    STUDY_ITEM = 1,
    STD_MEAS_ITEM = 2,
    MEAS_METHOD_ITEM = 3,
    OB_GA_ITEM = 4,
    OB_FORMULA_ITEM = 5,
    OB_AVG_GA_ITEM = 6,
    ROUTINE_IMT_ITEM = 7,
    QIMT_ITEM = 8,
    QAS_ITEM = 9,
    IMT_TREND = 10,
    QIMT_TREND = 11,
    WORKSHEET_FIELD_GROUP = 12,
    WORKSHEET_FIELD_VALUE = 13,
    WORKSHEET_ITEM = 14,
    VALUE_ITEM = 15,
    LOC_QUALIFIER_STUDY = 16,
    BLANK_ITEM = 17,
    FLUID_TABLE = 18,
    FLUID_B_LINE_GROUP = 19,
    FLUID_PLACE_HOLDER = 20,
    B_LINE_SUM_ITEM = 21,
    WORKSHEET = 22,
    WORKSHEET_TEMPLATE = 23,
    WORKSHEET_SECTION = 24,
    IVF_GROUP = 25,
    IVF_TABLE = 26,
    IVF_TREND_IMAGE = 27,
    STRESS_ECHO_GROUP = 28,
    WMS_TABLE = 29,
    WMS_VIEW_GROUP = 30,
    WMS_SCORE_IMAGE = 31,
    LEGEND_GROUP = 32,
    TISSUE_TRACK_GROUP = 33,
    TISSUE_TRACK_TABLE = 34,
    COMPOUND_ITEM = 36,
    MULTI_FETUS_ITEM = 37,
    FETUS_SINGLE_DATA = 38,
    OB_FETUS_COMPARE = 39,
    GROWTH_CURVE_IMAGE = 40,
    GROWTH_COMPARE_IMAGE = 41,
    EM_DATA = 42,
    EM_STUDY = 44,
    EM_ITEM = 45,
    EM_OB_ITEM = 46,
    SM_FIND_DATA = 47,
    FIND_GROUP = 48,
    FIND_ITEM_GROUP = 49,
    FIND_GROUP_ITEM = 50,
    FIND_OVERVIEW_IMAGE = 51,
    FIND_DATA = 52,
    FIND_STUDY_LEVEL_ONE = 53,
    FIND_STUDY_LEVEL_TWO = 54,
    FIND_STUDY_LEVEL_THREE = 55,
    FIND_ITEM = 56,
    FIND_MATERNAL_GROUP = 58,
    FIND_FETUS_GROUP = 59,
    REPRODUCTION_LOC = 62,
    FLC_TABLE = 63,
    REPRODUCTION_IMAGE = 64,
    REPRODUCTION_REPORT = 65,
};

// The fields every report preview item has. The builder of a preview tree
// fills them from the report template's attributes (named beside each
// field). Items are plain records: the only virtual operation is the
// destructor, which frees what the item holds by value and never the items
// it points to; a whole tree is released with URptUtility::DeleteItem.
struct BRISK_BASE_EXPORT URptPreviewBase
{
    URptPreviewBase();
    // Copies only: a derived item's move takes over its own lists and
    // copies these fields.
    URptPreviewBase(const URptPreviewBase& other);
    URptPreviewBase& operator=(const URptPreviewBase& other);
    virtual ~URptPreviewBase();

    int32_t m_nId;                   // "id"
    int32_t m_nMaxSaveTimes;         // "MaxSaveTimes"
    std::string m_strName;           // key of a patient information entry
    std::string m_strCaption;        // "Caption"
    std::string m_strFetusIndex;     // "FetusIndex"
    std::string m_strColor;          // "Color"
    std::string m_strBgColor;        // "BgColor"
    URptPreviewItemType m_eType;     // "Type"
    std::string m_strValue;          // "Value"
    std::string m_strExtra1;         // carried for the front end
    std::string m_strWidth;          // "width" of a picture
    std::string m_strHeight;         // "height" of a picture
    std::string m_strImageKind;      // kind of picture, e.g. "ultrasound image"
    std::string m_strSrc;            // "src" of a picture
    std::string m_strExtra2;         // carried for the front end
    std::string m_strImageCaption;   // "Caption" of a picture
    int32_t m_nSectionKind;          // which report section (set by the section records)
    int32_t m_nOption;               // set on the first top-level item of a measurement tree
    int32_t m_nIndent;               // "Indent"
    bool m_bIsTopFindGroup;          // "IsTopFindGroup" equal to 1
    int32_t m_nRowSpan;              // "RowSpan"
    bool m_bHasOverviewImg;          // "HasOverviewImg" equal to 1
    bool m_bHasSpecialLetter;        // "HasSpecialLetter" equal to 1
};

// An ordered list of owned items.
using URptPreviewChildList = std::vector<URptPreviewBase*>;

// One value of a measurement item.
struct BRISK_BASE_EXPORT URptPreviewItemValue
{
    std::string m_strTypeText;  // the value's type number as the template writes it
    std::string m_strValueText; // the value
    int32_t m_nIfEdit = 0;      // "IfEdit"
};

// One row of a table: its cells belong to the table that holds the row.
// Copying a row copies the cell pointers.
struct BRISK_BASE_EXPORT URptPreviewCommonItem
{
    std::vector<URptPreviewBase*> m_vecCells;
};

// A row of an EMINCA study; the same layout as a table row.
struct BRISK_BASE_EXPORT URptPreviewEMINCAStudyRow
{
    std::vector<URptPreviewBase*> m_vecCells;
};
