#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasRptStudyDef;
class UMeasDAGNode;

// What a definition id stands for in a report.
class GAUGEWORK_EXPORT UReportItemInfo
{
public:
    enum RptItemType : int32_t
    {
        RPT_ITEM_MEAS = 0x01,
        RPT_ITEM_CALC = 0x02,
        RPT_ITEM_STUDY = 0x04,
        RPT_ITEM_CUSTOM = 0x08,
        RPT_ITEM_OP = 0x10,
        RPT_ITEM_RESULT = 0x20,
        RPT_ITEM_NONE = 0x40
    };

    // Report studies 4 (12 custom); items 0x21 (measured) or 0x22
    // (calculated); ops 0x11 (measure and pseudo) or 0x12 (calculation);
    // anything else, studies and place holders included, 0x40.
    static int32_t GetItemType(int32_t n_id);
    // The caption of what GetItemType classified (an item's or op's with its
    // prefix); empty for 0x40.
    static std::string GetItemName(int32_t n_id);

    // A sub-item of a report study with its type.
    struct SubItem
    {
        UMeasDAGNode* pNode = nullptr;
        int32_t nType = 0;
    };
    // The sub-items of a report study that reports show, in order: those
    // with none of the measurement, calculation and study bits and those
    // the report options hide are left out. Empty for a null study.
    static std::vector<SubItem> GetShownSubItems(UBaseMeasRptStudyDef* p_study);
};
