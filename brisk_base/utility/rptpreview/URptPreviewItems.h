#pragma once

// The items of a report's measurement section: studies, measurement items
// with their values, tables, picture groups and the fetus groups.
//
// Ownership: a parent owns the items in its child lists, its row records
// (and through them their cells), the picture and table parts of an image
// table and the subtrees of a fetus group. Copies share all of these with
// their source (the lists are copied as lists of pointers), so only one of
// two copies may be released. A move copies the common fields and takes
// over the derived item's lists, maps and texts, leaving the source's lists
// empty.

#include "URptPreviewBase.h"

#include <map>

// Declares the copy and move operations of an item and its out-of-line
// destructor (which also anchors the item's type information in this
// library, for the class tests of URptUtility::DeleteItem).
#define BRISK_RPT_PREVIEW_VALUE_OPS(Name)     \
    Name(const Name&) = default;              \
    Name(Name&&) = default;                   \
    Name& operator=(const Name&) = default;   \
    Name& operator=(Name&&) = default;        \
    ~Name() override

// A measurement item with its values.
struct BRISK_BASE_EXPORT URptPreviewItem : URptPreviewBase
{
    URptPreviewItem();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewItem);

    int32_t m_nEditable;          // "Editable"
    std::string m_strMethods;     // "Methods"
    int32_t m_nMethodNum;         // "MethodNum"
    std::string m_strUnit;        // "Unit"
    int32_t m_nFormatType;        // "FormatType"
    int32_t m_nSpecialItemType;   // "SpecialItemType"
    std::string m_strPedZScore;   // "PedZScore" (special item type 2)
    std::string m_strFLZScore;    // (special item type 3)
    std::string m_strBPDZScore;   // (special item type 3)
    std::string m_strGAZScore;    // (special item type 3)
    std::vector<URptPreviewItemValue> m_vecValues;
};

// An obstetric measurement item.
struct BRISK_BASE_EXPORT URptPreviewOBItem : URptPreviewBase
{
    URptPreviewOBItem();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewOBItem);

    int32_t m_nEditable;      // "Editable"
    std::string m_strMethods; // "Methods"
    int32_t m_nMethodNum;     // "MethodNum"
    std::string m_strUnit;    // "Unit"
    int32_t m_nFormatType;    // "FormatType"
    std::string m_strFormula; // "Formula"
    std::string m_strGA;      // "GA"
    int32_t m_nIsAvgGAItem;   // 1 when "IsAvgGAItem" is "true"
    std::string m_strPercent; // "Percent"
    std::string m_strSD;      // "SD"
    std::vector<URptPreviewItemValue> m_vecValues;
};

struct BRISK_BASE_EXPORT URptPreviewStudy : URptPreviewBase
{
    URptPreviewStudy();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewStudy);

    int32_t m_nFormatType;     // "FormatType"
    std::string m_strProperty; // "Property"
    bool m_bIsHasLocQualifier;
    bool m_bIfInseparable;
    bool m_bStudyFlag;
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptPreviewTable : URptPreviewBase
{
    explicit URptPreviewTable(URptPreviewItemType type);
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewTable);

    int32_t m_nFormatType; // "FormatType"
    // Owned row records: the "RowItem" rows, then the rows of
    // "TableAppendData" and "IMTRoutine".
    std::vector<URptPreviewCommonItem*> m_vecRows;
    std::vector<URptPreviewCommonItem*> m_vecAppendRows;
};

// The comparison table of the fetuses.
struct BRISK_BASE_EXPORT URptPreviewOBFetusCompare : URptPreviewBase
{
    URptPreviewOBFetusCompare();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewOBFetusCompare);

    int32_t m_nFormatType; // "FormatType"
    std::vector<URptPreviewCommonItem*> m_vecRows;
};

// A group of pictures.
struct BRISK_BASE_EXPORT URptPreviewImg : URptPreviewBase
{
    explicit URptPreviewImg(URptPreviewItemType type);
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewImg);

    int32_t m_nColPerRow; // "col_per_row"
    URptPreviewChildList m_vecChildren;
};

// A picture with its table. Its one copy operation also serves for moves.
struct BRISK_BASE_EXPORT URptPreviewImgTable : URptPreviewBase
{
    explicit URptPreviewImgTable(URptPreviewItemType type);
    URptPreviewImgTable(const URptPreviewImgTable&) = default;
    URptPreviewImgTable& operator=(const URptPreviewImgTable&) = default;
    ~URptPreviewImgTable() override;

    URptPreviewBase* m_pImage;
    URptPreviewTable* m_pTable;
};

struct BRISK_BASE_EXPORT URptPreviewCommon : URptPreviewBase
{
    explicit URptPreviewCommon(URptPreviewItemType type);
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewCommon);

    int32_t m_nCommonOption;
    int32_t m_nColumnNum; // "ColumnNum" or "col_per_row"
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptPreviewCompound : URptPreviewBase
{
    URptPreviewCompound();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewCompound);

    bool m_bHasQualifier;      // "HasQualifier" equal to 1
    int32_t m_nColumnLimit;    // "ColumnLimit"
    int32_t m_nCompoundOption1;
    bool m_bIsIntegral;        // "IsIntegral" equal to 1
    int32_t m_nCompoundOption2;
    URptPreviewChildList m_vecChildren;
};

// The parts of a multiple pregnancy: one subtree per fetus (and the
// maternal part), in the order of their captions.
struct BRISK_BASE_EXPORT URptPreviewMultiFetus : URptPreviewBase
{
    URptPreviewMultiFetus();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewMultiFetus);

    std::vector<std::string> m_vecFetusNames;
    URptPreviewChildList m_vecChildren;
};

// The data of one fetus, grouped by key.
struct BRISK_BASE_EXPORT URptPreviewFetusSingleData : URptPreviewBase
{
    URptPreviewFetusSingleData();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewFetusSingleData);

    int32_t m_nFormatType;
    std::map<int32_t, std::string> m_mapTexts;
    std::map<int32_t, URptPreviewChildList> m_mapChildren;
};

struct BRISK_BASE_EXPORT URptPreviewEMINCAStudy : URptPreviewBase
{
    URptPreviewEMINCAStudy();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPreviewEMINCAStudy);

    // Rows owned elsewhere.
    std::vector<URptPreviewEMINCAStudyRow*> m_vecRowRefs;
};
