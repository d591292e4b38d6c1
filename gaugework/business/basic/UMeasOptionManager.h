#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UMeasDAGNode;

// Which application regions, definitions and report entries the licensed
// packages and the host's options leave usable.
class GAUGEWORK_EXPORT UMeasOptionManager
{
public:
    struct AppRegion
    {
        int32_t nRegion;
        const char* szName; // untranslated caption
    };

    // Walks the application regions in their offered order.
    class GAUGEWORK_EXPORT AppRegionIterator
    {
    public:
        static constexpr int32_t s_nRegionNum = 15;
        static const AppRegion mAppRegionList[s_nRegionNum];

        bool Next() { return ++m_nIndex < s_nRegionNum; }
        const AppRegion& Current() const { return mAppRegionList[m_nIndex]; }

    private:
        int32_t m_nIndex = -1;
    };

    static UMeasOptionManager* GetInstance();

    // Region 1 always; a region with a package of its own when that package
    // is available; the animal regions 10 to 14 when the animal and the
    // obstetrical packages both are; any other region never.
    bool IsAppRegionUsable(int32_t n_region);
    bool IsAnyAppRegionUsable();
    // A definition is usable when the host's preset accessor allows it and,
    // when it belongs to regions of the table, one of them is usable.
    bool IsItemUsable(UBaseMeasItemDefEx* p_item);
    // An op under a parent op also needs the parent usable.
    bool IsOpItemUsable(UBaseMeasOpDef* p_op, UBaseMeasOpDef* p_parent = nullptr);
    // Whether a report leaves the node out: an item that is not usable or
    // an IMT item without the "IMT" package, an op that is not usable, a
    // node whose children are all left out, and the study
    // "SID.GEN.Elas.RAC" without "SW STE CS".
    bool IsReportItemBeFilter(UMeasDAGNode* p_item);

private:
    UMeasOptionManager() = default;
    bool IsNodeRegionUsable(UMeasDAGNode* p_node);
};
