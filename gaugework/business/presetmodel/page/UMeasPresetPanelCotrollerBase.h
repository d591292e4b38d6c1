#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class UBaseMeasOpDef;
class UMeasCompositeOpDef;
class UMeasOpDef;
class UMeasStudyDefEx;

// One row of a panel's operation filter: the op-type mask and its name.
struct UOpTypesPairDef
{
    int32_t nTypeMask;
    const char* szName;
};

// The data side of a measurement preset panel: the study of one view of one
// package as a tree of operations, edited in the definition graph in memory
// (storing is the preset service's). Standard operations and studies placed
// into a custom study become editable custom ones that carry the user's
// calculations over their results. Main task only.
class GAUGEWORK_EXPORT UMeasPresetPanelCotrollerBase
{
public:
    static constexpr int32_t s_nTypeCount = 5;
    static const UOpTypesPairDef optypes[s_nTypeCount];
    // The views that own studies; MEAS_VIEW_C uses the study of MEAS_VIEW_B.
    static constexpr int32_t s_nViewCount = 3;
    static const MEAS_VIEW_TYPE m_sViewType[s_nViewCount];

    UMeasPresetPanelCotrollerBase() = default;
    virtual ~UMeasPresetPanelCotrollerBase() = default;
    virtual void InitialStudy(int32_t n_pack_id) = 0;

    int32_t GetTopStudy() const { return m_nTopStudy; }
    MEAS_VIEW_TYPE GetViewType() const { return m_eViewType; }
    void SetViewType(MEAS_VIEW_TYPE e_view) { m_eViewType = e_view; }
    void SetTypeIndex(int32_t n_index) { m_nTypeIndex = n_index; }
    // The type mask of the chosen filter row; -1 for an index outside the
    // table.
    int32_t GetTypeByIndex() const;

    void SetStudyOrder(int32_t n_op_id, int32_t n_value);
    void GetStudyOrder(int32_t n_op_id, int32_t& n_value);
    bool HasTopStudy();
    // The usable application regions, in table order, with their names.
    static void GetAppRegionList(std::vector<std::pair<std::string, int32_t>>& vec_regions);

    bool IsMeasOp(int32_t n_op_id);
    bool IsCalcOp(int32_t n_op_id);
    bool IsStudyOp(int32_t n_op_id);
    bool IsCustomOp(int32_t n_op_id);
    bool IsPlaceHolderOp(int32_t n_op_id);
    bool IsCustomItem(int32_t n_item_id);
    bool IsMeasItem(int32_t n_item_id);
    bool IsCalcItem(int32_t n_item_id);
    bool IsStudyItem(int32_t n_item_id);
    bool IsPatInfoItem(int32_t n_item_id);

    int32_t GetDefaultOp(int32_t n_study_id);
    void SetDefaultOp(int32_t n_study_id, int32_t n_op_id);
    // The application panel's Set Default marks and unmarks a study's default.
    void SetStudyDefault(int32_t n_study_id, int32_t n_op_id);
    void RemoveStudyDefInfo(int32_t n_study_id);
    // The full name of the op, else of the item; empty (reported) for neither.
    std::string GetItemName(int32_t n_id);

    // Each answers the id of what went into the study, -1 for nothing.
    int32_t InsertSubOp(int32_t n_op_id, int32_t n_study_id, int32_t n_pos);
    int32_t InsertSubOpById(int32_t n_op_id, int32_t n_ref_id, int32_t n_study_id, int32_t n_pos);
    int32_t RePositionSubOp(int32_t n_op_id, int32_t n_old_study_id, int32_t n_ref_id, int32_t n_new_study_id);
    void RemoveSubOp(int32_t n_parent_study_id, int32_t n_op_id, bool b_delete);
    // For an op in a study nested in the top study; the path lists the
    // studies from the innermost to the top and is brought up to date when
    // a standard study on it became an editable copy.
    void RemoveSubOp(std::vector<int32_t>& vec_path, int32_t n_study_id, int32_t n_op_id, bool b_delete);
    void RemoveAllSubOp(int32_t n_study_id);
    void SwapSubOp(int32_t n_op_a, int32_t n_op_b, int32_t n_study_id);
    // Whether op a already stands for op b.
    bool CompareMeasOpId(int32_t n_op_a, int32_t n_op_b);
    bool IsItemEditable(int32_t n_op_id);

    // The custom calculation items that use each item: item -> items.
    using RefMap = std::map<int32_t, std::set<int32_t>>;

    // A registered custom copy of an op (standing for the op, or for the
    // context of a standard pseudo op) with its parameters and results,
    // placed nowhere yet; null when no id is left.
    static UMeasOpDef* NewCustomCopy(UBaseMeasOpDef* p_op);
    // Places an op at a shown position of a composite op, or at its end.
    static void PlaceSubOp(UMeasCompositeOpDef* p_parent, UBaseMeasOpDef* p_op, int32_t n_pos);
    // The shown position of a sub op (usable, all kinds), -1 when absent.
    static int32_t ShownIndexOf(UMeasCompositeOpDef* p_parent, int32_t n_id);

protected:
    UBaseMeasOpDef* GenerateNewItem(int32_t n_op_id, int32_t n_study_id, int32_t n_pos);
    // What goes into a custom study in place of an op.
    UBaseMeasOpDef* CheckOpResult(UBaseMeasOpDef* p_op);
    UBaseMeasOpDef* AddCalcItemForStdOp(UBaseMeasOpDef* p_op, const std::set<int32_t>& set_calc);
    struct NeedCalc
    {
        UBaseMeasOpDef* pOp;
        UMeasCompositeOpDef* pParent;
        std::set<int32_t> setCalc;
    };
    void GetOpNeedAddCalcItem(UMeasCompositeOpDef* p_study, const RefMap& map_ref, std::vector<NeedCalc>& vec_need);
    bool IsNeedCloneStdStudy(UMeasCompositeOpDef* p_study, const RefMap& map_ref);
    UMeasStudyDefEx* GetStudyIdInParent(UMeasCompositeOpDef* p_study, int32_t n_id);

    static void GetCalcItemSetsToRefItems(RefMap& map_ref);
    // The calculation items that use any result of a measure op.
    static void CollectCalcOfResults(UBaseMeasOpDef* p_op, const RefMap& map_ref, std::set<int32_t>& set_calc);
    // The view a study is looked up for (none yet reads as B).
    MEAS_VIEW_TYPE LookupView() const { return m_eViewType == UNDEF_MEAS_VIEW ? MEAS_VIEW_B : m_eViewType; }

    int32_t m_nPackage = -1;
    int32_t m_nTopStudy = -1;
    MEAS_VIEW_TYPE m_eViewType = UNDEF_MEAS_VIEW;
    int32_t m_nTypeIndex = 0;
};
