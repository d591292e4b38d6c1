#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UCalcItemDefCustomEx;
class UCalcItemDefEx;
class UCalcOpDef;
class UCalcOpDefCustom;
class UCustomCreateItemData;
class UFormulaDefCustomEx;
class UMeasDAGNode;
class UMeasOpDef;
class UMeasOpDefCustom;
class UMeasQualifier;

// Builds the custom definitions that turn a general measurement into a
// user-defined measurement of a package: a custom op copied from the
// source op with custom items for its results and, for a calculation op, a
// custom calculation op with custom calculation items and formulas. The new
// definitions go into the definition graph at once; the creation record
// learns which new definition copies which source definition. Made on the
// stack for one creation.
class GAUGEWORK_EXPORT UCustomMeasItemGenerator
{
public:
    explicit UCustomMeasItemGenerator(UCustomCreateItemData& data) : m_rData(data) {}
    UCustomMeasItemGenerator(const UCustomMeasItemGenerator&) = delete;
    UCustomMeasItemGenerator& operator=(const UCustomMeasItemGenerator&) = delete;

    // The new op, or null when the source id names no measure or
    // calculation op. A new op that could not be placed in a package (the
    // package id names none) is in no graph and belongs to the caller.
    UBaseMeasOpDef* Create(const char* sz_name, int32_t n_pack_id, int32_t n_src_op_id, UMeasQualifier* p_qualifier);

    // The name a copy of one of the op's results gets.
    static std::string GetNewName(UBaseMeasOpDef* p_op, int32_t n_meaning, const char* sz_name,
                                  const char* sz_caption);
    // Appends a blank and the caption without its custom mark.
    static void CompositName(std::string& str_name, const char* sz_caption);

private:
    friend struct UCustomMeasItemGeneratorTestAccess;

    UMeasOpDefCustom* CreateMeasOp(const char* sz_name, int32_t n_pack_id, UMeasOpDef* p_src, UMeasQualifier* p_qualifier,
                                   bool b_in_calc_op, int32_t n_calc_op_id);
    UBaseMeasItemDefEx* CreateMeasItem(const char* sz_name, int32_t n_pack_id, UBaseMeasItemDefEx* p_src,
                                       UMeasQualifier* p_qualifier);
    UCalcOpDefCustom* CreateCalcOp(const char* sz_name, int32_t n_pack_id, UCalcOpDef* p_src,
                                   UMeasQualifier* p_qualifier);
    UBaseMeasItemDefEx* CreateCalcItem(const char* sz_name, int32_t n_pack_id, UCalcItemDefEx* p_src,
                                       UMeasQualifier* p_qualifier);
    // The caller owns the formula.
    UFormulaDefCustomEx* CreateFormula(UCalcItemDefCustomEx* p_new, UCalcItemDefEx* p_src);
    void AddMeasItem(UMeasOpDefCustom* p_new, UMeasOpDef* p_src, const char* sz_name, int32_t n_pack_id,
                     UMeasQualifier* p_qualifier);
    void CheckRefItem(UMeasOpDefCustom* p_new, UMeasOpDef* p_src, UCalcItemDefEx* p_item, const char* sz_name,
                      int32_t n_pack_id);
    void ApplyParamHolder(UBaseMeasItemDefEx* p_item) const;
    // Puts the op under the package's study of the view type and, unless it
    // belongs to a calculation op, into the graph.
    static void PlaceOp(UBaseMeasOpDef* p_op, int32_t n_pack_id, UBaseMeasOpDef* p_view_source, bool b_register);

    static void GenerateUniquedName(std::string& str_name);
    static UBaseMeasItemDefEx* FindMeasItemBy(const char* sz_text);
    static int FindViewTypeBy(UBaseMeasOpDef* p_op);
    static bool HasDepthResult(UMeasOpDef* p_op);
    static void SetOpAppendedQualifier(UMeasDAGNode* p_op, const UMeasQualifier* p_qualifier);
    static void SetItemAppendedQualifier(UMeasDAGNode* p_item, const UMeasQualifier* p_qualifier);

    UCustomCreateItemData& m_rData;
};
