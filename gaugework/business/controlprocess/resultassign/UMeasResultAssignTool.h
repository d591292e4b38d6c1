#pragma once

#include "GaugeworkExport.h"
#include "UMeasTooTypeMapData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UMeasCompositeOpDef;
class UMeasOpDef;
class UMeasPackDefEx;

// Static predicates and lookups on definitions that the matching of a
// finished general measurement combines. Reads the definition graph, the
// exam mode and the package in use; changes nothing.
class GAUGEWORK_EXPORT UMeasResultAssignTool
{
public:
    static constexpr int32_t s_nToolTypeRows = 126;

    UMeasResultAssignTool() = delete;

    static UMeasPackDefEx* GetDefaultMeasPackDef();
    static UMeasPackDefEx* GetCurrentMeasPackDef();
    static UMeasPackDefEx* GetMeasPackDef(int32_t n_pack_id);
    static bool IsExist(const std::vector<UBaseMeasOpDef*>& vec_ops, UBaseMeasOpDef* p_op);
    static bool IsOutPutTypeMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    static bool IsWithSameUnitType(UMeasCompositeOpDef* p_a, UMeasCompositeOpDef* p_b);
    static bool IsSameUnitType(int32_t n_unit_a, int32_t n_unit_b);
    static int32_t GetUnitType(int32_t n_item_id);
    static bool IsImgTypeMatch(int n_ruler_a, int n_ruler_b);
    static bool IsMeasToolTypeMatch(UMeasOpDef* p_a, UMeasOpDef* p_b);
    static bool IsTempOutputType(UBaseMeasOpDef* p_op, int32_t n_meaning);

    static const std::array<UMeasTooTypeMapData, s_nToolTypeRows>& GetToolTypeMap();

private:
    friend class UMatchHelper;
    friend struct UMeasResultAssignToolTestAccess;

    // While one lives on this thread, the output test reads the results of
    // the given source op once instead of once per candidate. A match does
    // not change the definitions it reads.
    class GAUGEWORK_EXPORT ScopedSourceResults
    {
    public:
        explicit ScopedSourceResults(UBaseMeasOpDef* p_src);
        ~ScopedSourceResults();
        ScopedSourceResults(const ScopedSourceResults&) = delete;
        ScopedSourceResults& operator=(const ScopedSourceResults&) = delete;

    private:
        void* m_pPrevious;
    };

    static bool IsWithSameUnitTypeImp(UBaseMeasItemDefEx* p_a, UBaseMeasItemDefEx* p_b);
    static void GetMeasToolType(int n_ruler_type, std::string& str_tool_type);
    // The row's name without a copy; null when no row has the ruler.
    static const std::string* ToolTypeOf(int n_ruler_type);
    // Same count of results (measure ops) or calculation items
    // (calculation ops), with the same item ids in the same order.
    static bool IsResultListEqual(UBaseMeasOpDef* p_a, UBaseMeasOpDef* p_b);

    static const std::array<UMeasTooTypeMapData, s_nToolTypeRows> m_sMeasureToolTypeMap;
};
