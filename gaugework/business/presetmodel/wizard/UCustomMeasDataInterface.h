#pragma once

#include "GaugeworkExport.h"
#include "PatInfoItemDef.h"
#include "UMeasCodes.h"
#include "UMeasCustomCalc.h"
#include "UMeasCustomMeas.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UBaseMeasOpDef;
class UCalcItemDefCustomEx;
class UCalcItemDefEx;
class UFormulaDefCustomEx;
class UMeasCompositeOpDef;
class URulerProperty;

// The custom-measurement wizard's data side, one per wizard dialog: turns
// the wizard's records into nodes of the definition graph in memory (a
// custom measure operation with the items its ruler produces, a custom
// calculation item over a checked formula), changes edited custom nodes,
// checks a formula written with item names in square brackets and rebuilds
// such a text from a stored item. It keeps no pointer into the graph.
class GAUGEWORK_EXPORT UCustomMeasDataInterface
{
public:
    static constexpr int32_t s_nPatInfoCount = 15;
    static const PatInfoItemDef s_PatInfoItemList[s_nPatInfoCount];
    using UnitMap = std::map<int32_t, UnitType>;

    // Edit id 0 or less adds; otherwise the edited custom operation or item
    // (a custom calculation operation stands for its calculation item).
    UCustomMeasDataInterface(int32_t n_parent_study_id, int32_t n_app_region, int32_t n_edit_id);
    UCustomMeasDataInterface(const UCustomMeasDataInterface&) = default;
    UCustomMeasDataInterface(UCustomMeasDataInterface&&) = default;
    UCustomMeasDataInterface& operator=(const UCustomMeasDataInterface&) = default;
    UCustomMeasDataInterface& operator=(UCustomMeasDataInterface&&) = default;
    virtual ~UCustomMeasDataInterface() = default;

    bool IsEditCalcOp() const { return m_bEditCalcOp; }
    bool AddCustomMeas(const UMeasCustomMeas* p_meas);
    void ModifyCustomMeasOp(const UMeasCustomMeas* p_meas);
    // Whether the formula's bracketed names are values of the region (or
    // patient information) and the formula is one the calculator takes;
    // prepares the converted formula and its aliases for the apply.
    bool CheckFormulaStr(std::string str_formula, int32_t n_app_region);
    // Whether every referenced item carries the same qualifiers; else the
    // first differing parameter and the item that differs.
    bool CheckRefItemAttr(int32_t& n_first_id, int32_t& n_other_id, int32_t& n_param);
    bool NeedCreateNewCalc(const UMeasCustomCalc* p_calc);
    bool AddCustomCalc(const UMeasCustomCalc* p_calc, const UnitMap& map_units);
    void ModifyCustomCalc(const UMeasCustomCalc* p_calc, const UnitMap& map_units);
    void ModifyCalcOpDicominfo(const UMeasCustomCalc* p_calc, int32_t n_calc_op_id);
    // The stored formula of an item with the names in square brackets.
    std::string RetrieveFormula(UCalcItemDefEx* p_item);
    static bool IsShieldUnit(UnitType e_unit);
    // The first of B, M and D that the ruler supports; UNDEF_MEAS_VIEW
    // (the callers' failure) when it supports none of them.
    static MEAS_VIEW_TYPE GetRulerViewType(const URulerProperty* p_property);
    static void GetPatientInfoItemList(std::vector<PatInfoItemDef>& vec_items);

    int32_t m_nAppRegion;
    int32_t m_nParentStudyId;
    int32_t m_nEditId;
    bool m_bEditCalcOp = false;
    int32_t m_nEditOpId = 0;
    std::string m_strFormula;
    std::map<std::string, std::string> m_mapAliasName;
    std::map<std::string, int32_t> m_mapAliasId;
    int32_t m_nNewId = 0;

private:
    std::map<std::string, int32_t> GetCurrentComName(int32_t n_app_region);
    bool CreateRefIdList(int32_t n_app_region);
    static bool ReplaceVariableName(const std::string& str_formula, std::string& str_out,
                                    std::map<std::string, std::string>& map_alias);
    bool IsVariableExistInMap(const std::string& str_name) const;
    std::string GetAliasByName(const std::string& str_name) const;
    bool IsVariableExist(const std::string& str_name, int32_t n_app_region);
    UFormulaDefCustomEx* CreateFormula(const UMeasCustomCalc* p_calc, UCalcItemDefCustomEx* p_item,
                                       const UnitMap& map_units);
    bool RefItemsHasParam(int32_t n_param);
    bool RefItemsHasPosition(int32_t& n_position);
    static void GetSubOpList(UMeasCompositeOpDef* p_study, std::vector<UBaseMeasOpDef*>& vec_ops);
    int32_t AddVolFlowResult(const UMeasCustomMeas* p_meas, int32_t n_area_id, int32_t n_velocity_id,
                             int32_t n_output_type);
    static void GetDefaultRuler(const UMeasCustomMeas* p_meas, int32_t& n_ruler, bool& b_method_selectable);
    static bool IsSquareBracketMatched(const std::string& str_formula, int32_t& n_longest);
    // The patient-information row of an id or a name, null for none.
    static const PatInfoItemDef* PatInfoById(int32_t n_id);
    static const PatInfoItemDef* PatInfoByName(const std::string& str_name);
};
