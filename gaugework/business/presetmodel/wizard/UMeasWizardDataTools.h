#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "USubOpState.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UCalcItemDefEx;
class UCalcOpDef;
class UMeasCompositeOpDef;
class UMeasStudyDefEx;

// What the custom-measurement wizard and the preset pages use beside the
// custom measurement data interface: checks of the names users type, the
// custom mark, questions over the definition graph (which operations
// produce an item, which custom calculations contain an operation, which
// custom calculation items depend on an item) and edits of custom nodes.
// Works on the definition graph in memory; main task only.
class GAUGEWORK_EXPORT UMeasWizardDataTools
{
public:
    static UMeasWizardDataTools* GetInstance();

    // False, after a warning naming the character, for a name holding "[",
    // "]", "*" or "@".
    static bool IsNameCharValid(const char* sz_name);
    // Whether another custom operation (item) has the name with the custom
    // mark; the excluded id is the edited node's (-1 when adding).
    static bool IsCustomOpNameRepeated(const char* sz_name, int32_t n_excluded_id);
    static bool IsCustomItemNameRepeated(const char* sz_name, int32_t n_excluded_id);
    // Whether another direct sub-study of the parent has the name.
    static bool IsStudyNameRepeated(int32_t n_parent_study_id, const char* sz_name, int32_t n_excluded_id);
    // The name as shown: one trailing custom mark removed ("*" alone stays).
    static std::string TrimCustomMark(const char* sz_item_name);
    static std::string Float2String(float f_value, int32_t n_decimals);
    static void GetSameCategoryUnit(UnitType e_unit, std::vector<UnitType>& vec_units);
    // Rulers whose measure method the user may choose.
    static bool IsMethodSelectableRuler(int32_t n_ruler);

    // The measure items a calculation item's formula rests on, through
    // nested calculation items (repeats kept).
    void DecomposeCalcItem(UCalcItemDefEx* p_calc, std::vector<int32_t>& vec_ids);
    void GetOpListByRefItem(int32_t n_item_id, std::set<int32_t>& set_ops);
    // Every custom calculation item of the item's region that depends on it.
    void GetRelatedItems(int32_t n_item_id, std::set<int32_t>& set_items);
    // Every custom calculation operation that contains the operation.
    void GetRelatedOpIdList(int32_t n_op_id, std::set<int32_t>& set_ops);
    // Whether deleting the operation would break another definition: a
    // custom calculation operation contains it, or other items depend on
    // what it produces.
    bool HasRelatedOp(int32_t n_op_id);
    // The items that depend on the item, from the dependency graphs of its
    // regions.
    void GetAffectedItemList(int32_t n_item_id, std::set<int32_t>& set_items);
    void RemoveResultsForOps(const std::set<int32_t>& set_items, MEAS_PACK_TYPE e_region);
    void DeleteCustomOp(int32_t n_id, bool b_delete);
    void DeleteCustomItem(int32_t n_id);
    void InsertSubOp2CalcOp(UBaseMeasOpDef* p_sub_op, UCalcOpDef* p_calc_op);
    // Copies the source calculation operation's definition into the
    // target's; false when nothing differs.
    bool ModifyCustomCalc(int32_t n_target_op_id, int32_t n_source_op_id);

    UMeasWizardDataTools(const UMeasWizardDataTools&) = delete;
    UMeasWizardDataTools& operator=(const UMeasWizardDataTools&) = delete;

private:
    friend struct UMeasWizardDataToolsTestAccess;
    UMeasWizardDataTools() = default;

    static bool IsNameCharValid(const char* sz_name, char& c_bad);
    bool IsItemReferedByCalcItem(int32_t n_item_id, UCalcItemDefEx* p_calc);
    bool IsRefItemInResultList(int32_t n_item_id, UBaseMeasOpDef* p_op);
    bool IsRefItemInMeasResult(int32_t n_item_id, UBaseMeasOpDef* p_meas_op);
    bool IsRefItemInCalcResult(int32_t n_item_id, UBaseMeasOpDef* p_calc_op);
    int32_t GetMeasResultCountOfMeasOp(UBaseMeasOpDef* p_meas_op);
    int32_t GetMeasOpByMeasItem(int32_t n_item_id, std::vector<int32_t>& vec_ops, int32_t& n_preferred);
    void GetMeasOpByMeasItem(int32_t n_item_id, std::vector<USubOpState>& vec_states);
    bool GetOpByRefItem(int32_t n_item_id, std::vector<USubOpState>& vec_states);
    bool SearchRelatedOp(UCalcOpDef* p_calc_op, int32_t n_op_id, std::set<int32_t>& set_ops,
                         std::vector<int32_t>& vec_path);
    void GetRelativeStudys(int32_t n_op_id, std::vector<int32_t>& vec_studies);
    void GetRelativeStudys(UMeasCompositeOpDef* p_study, int32_t n_op_id, std::vector<int32_t>& vec_studies);
    int32_t GetSubOpIndex(int32_t n_op_id, int32_t n_study_id);
    void RemoveSubOpForCustomOp(int32_t n_op_id);
    void RemoveOpFromPack(int32_t n_op_id);
    void UpdateCalcItem(UCalcItemDefEx* p_target, UCalcItemDefEx* p_source);
    void UpdateCalcOp(UCalcOpDef* p_target, UCalcOpDef* p_source);
    bool CalcItemsInfoChanged(UCalcItemDefEx* p_a, UCalcItemDefEx* p_b);
    bool CalcOpsInfoChanged(UCalcOpDef* p_a, UCalcOpDef* p_b);
    void DecomposeCalcItem(UCalcItemDefEx* p_calc, std::vector<int32_t>& vec_ids, std::set<int32_t>& set_path);
};
