/*
 * Reads and edits the studies shown in a preset panel, with ops, items and studies passed as ids
 * and resolved through the definition manager on each call. An insertion runs from InsertSubOpById
 * through InsertSubOp and GenerateNewItem to CheckOpResult, which turns standard definitions into
 * custom ones and adds the custom calculations that use their results. PlaceSubOp then puts the
 * outcome into the study. Because of this conversion the inserted id can differ from the requested
 * one, so callers have to go on with the returned id. Edits of a study's children also carry its
 * default op across the change.
 */
#include "UMeasPresetPanelCotrollerBase.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UPresetDefGraphTools.h"
#include "UPresetModelUtil.h"

#include <algorithm>

// m_nTypeIndex picks a row here, so the order matters: index 3 gives the combined mask of
// measurements, calculations and studies, and index 4 the custom bit.
const UOpTypesPairDef UMeasPresetPanelCotrollerBase::optypes[s_nTypeCount] = {
    {UBaseMeasOpDef::OP_MEAS, "Measurement"},
    {UBaseMeasOpDef::OP_CALC, "Calculate"},
    {UBaseMeasOpDef::OP_STUDY, "Study"},
    {UBaseMeasOpDef::OP_MEAS | UBaseMeasOpDef::OP_CALC | UBaseMeasOpDef::OP_STUDY, "All"},
    {UBaseMeasOpDef::OP_CUSTOM, "User Defined"},
};

const MEAS_VIEW_TYPE UMeasPresetPanelCotrollerBase::m_sViewType[s_nViewCount] = {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D};

namespace
{
// Kind masks of the sub-op walks: every kind but place holders, and every
// kind at every position.
constexpr int32_t kAllButPlaceHolders = 15;
constexpr int32_t kEveryPosition = 47;
// Results a placed op gains from the calculations over it.
constexpr int32_t kCalcResultType = 255;
// Rulers and unique names of measurements that cannot be edited.
constexpr int32_t kFixedRulers[] = {50, 45};
// The lengths of this list and the next are passed as a literal 2 in IsItemEditable, so a new
// entry needs that count raised as well.
constexpr const char* kFixedElasOps[] = {"B.MOPID.GEN.Elas.Hist", "B.MOPID.GEN.Elas"};
constexpr const char* kFixedCalcOps[] = {"COPID.OB.EFW", "COPID.OB.EFW1"};

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

int32_t OpTypeOf(const UBaseMeasOpDef* p_op) { return p_op != nullptr ? p_op->GetOpType() : 0; }

// Requires all the given bits, whereas OpHasType and ItemHasType are content with one of them.
bool Has(int32_t n_type, int32_t n_bits) { return (n_type & n_bits) == n_bits; }

} // namespace

int32_t UMeasPresetPanelCotrollerBase::GetTypeByIndex() const
{
    // The -1 for an index outside the table has every bit set when used as a mask, so test for it
    // before combining it with op types.
    return m_nTypeIndex >= 0 && m_nTypeIndex < s_nTypeCount ? optypes[m_nTypeIndex].nTypeMask : -1;
}

void UMeasPresetPanelCotrollerBase::SetStudyOrder(int32_t n_op_id, int32_t n_value)
{
    if (UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op_id))
    {
        p_op->setParameter(5, n_value);
        p_op->SetDataChanged(true);
    }
}

// n_value is left as it was when the id names no op, so the caller has to initialise it.
void UMeasPresetPanelCotrollerBase::GetStudyOrder(int32_t n_op_id, int32_t& n_value)
{
    if (const UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op_id))
        n_value = p_op->getParameter(5);
}

bool UMeasPresetPanelCotrollerBase::HasTopStudy() { return Defs()->GetStudyDef(m_nTopStudy) != nullptr; }

void UMeasPresetPanelCotrollerBase::GetAppRegionList(std::vector<std::pair<std::string, int32_t>>& vec_regions)
{
    // Usable regions are appended with their translated names; entries already in the list stay.
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
        if (UMeasOptionManager::GetInstance()->IsAppRegionUsable(it.Current().nRegion))
            vec_regions.emplace_back(UPresetModelUtil::Translate(it.Current().szName), it.Current().nRegion);
}

namespace
{
// b_report decides whether an unknown id is asserted or just answered with false. IsStudyOp passes
// false, so it can be asked about ids that may not be ops.
bool OpHasType(int32_t n_op_id, int32_t n_bit, bool b_report)
{
    const UBaseMeasOpDef* pOp_def = Defs()->GetOpItemById(n_op_id);
    if (b_report)
        ZUF_ASSERT(pOp_def);
    return pOp_def != nullptr && (pOp_def->GetOpType() & n_bit) != 0;
}

bool ItemHasType(int32_t n_item_id, int32_t n_bit)
{
    const UBaseMeasItemDefEx* pItemDef = Defs()->GetItemById(n_item_id);
    ZUF_ASSERT(pItemDef);
    return pItemDef != nullptr && (pItemDef->GetType() & n_bit) != 0;
}
} // namespace

bool UMeasPresetPanelCotrollerBase::IsMeasOp(int32_t n_op_id) { return OpHasType(n_op_id, UBaseMeasOpDef::OP_MEAS, true); }
bool UMeasPresetPanelCotrollerBase::IsCalcOp(int32_t n_op_id) { return OpHasType(n_op_id, UBaseMeasOpDef::OP_CALC, true); }
bool UMeasPresetPanelCotrollerBase::IsStudyOp(int32_t n_op_id)
{
    return OpHasType(n_op_id, UBaseMeasOpDef::OP_STUDY, false);
}
bool UMeasPresetPanelCotrollerBase::IsCustomOp(int32_t n_op_id)
{
    return OpHasType(n_op_id, UBaseMeasOpDef::OP_CUSTOM, true);
}
bool UMeasPresetPanelCotrollerBase::IsPlaceHolderOp(int32_t n_op_id)
{
    return OpHasType(n_op_id, UBaseMeasOpDef::OP_PLACE_HOLDER, true);
}
bool UMeasPresetPanelCotrollerBase::IsCustomItem(int32_t n_item_id)
{
    return ItemHasType(n_item_id, UBaseMeasItemDefEx::ITEM_CUSTOM);
}
bool UMeasPresetPanelCotrollerBase::IsMeasItem(int32_t n_item_id)
{
    return ItemHasType(n_item_id, UBaseMeasItemDefEx::ITEM_MEAS);
}
bool UMeasPresetPanelCotrollerBase::IsCalcItem(int32_t n_item_id)
{
    return ItemHasType(n_item_id, UBaseMeasItemDefEx::ITEM_CALC);
}
bool UMeasPresetPanelCotrollerBase::IsStudyItem(int32_t n_item_id) { return ItemHasType(n_item_id, 0x08); }
bool UMeasPresetPanelCotrollerBase::IsPatInfoItem(int32_t n_item_id)
{
    return ItemHasType(n_item_id, UBaseMeasItemDefEx::ITEM_PAT_INFO);
}

int32_t UMeasPresetPanelCotrollerBase::GetDefaultOp(int32_t n_study_id)
{
    UMeasStudyDefEx* pStudy = Defs()->GetStudyDef(n_study_id);
    ZUF_ASSERT(pStudy);
    return pStudy != nullptr ? pStudy->GetDefaultId() : -1;
}

void UMeasPresetPanelCotrollerBase::SetDefaultOp(int32_t n_study_id, int32_t n_op_id)
{
    // A negative op id means no default and clears the stored information.
    if (n_op_id < 0)
        RemoveStudyDefInfo(n_study_id);
    else
        SetStudyDefault(n_study_id, n_op_id);
}

void UMeasPresetPanelCotrollerBase::SetStudyDefault(int32_t n_study_id, int32_t n_op_id)
{
    // A study that is gone has no default to set.
    if (UMeasStudyDefEx* p_study = Defs()->GetStudyDef(n_study_id))
        p_study->SetDefault(Defs()->GetOpItemById(n_op_id));
}

void UMeasPresetPanelCotrollerBase::RemoveStudyDefInfo(int32_t n_study_id)
{
    if (UMeasStudyDefEx* p_study = Defs()->GetStudyDef(n_study_id))
        p_study->RemoveDefaultInfo();
}

std::string UMeasPresetPanelCotrollerBase::GetItemName(int32_t n_id)
{
    // The id is tried as an op first and as an item second. One that is neither is reported and
    // gives an empty name.
    if (const UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_id))
        return p_op->GetFullName();
    if (const UBaseMeasItemDefEx* p_item = Defs()->GetItemById(n_id))
        return p_item->GetFullName();
    UException::Assert("false", "", __FILE__, __LINE__);
    return {};
}

// Builds the reverse index from an item to the custom calculations whose formulas use it. If
// calculation 900 uses items 12 and 15, the map gains 900 under both 12 and 15. Just the direct
// children of the custom top package are read, and a formula naming an item twice still adds one
// entry, since the values are sets.
void UMeasPresetPanelCotrollerBase::GetCalcItemSetsToRefItems(RefMap& map_ref)
{
    UMeasPackDefEx* p_top = Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
    if (p_top == nullptr)
        return;
    for (int32_t i = 0; i < p_top->GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = p_top->GetChildData(i);
        // The node type check is what makes the static_cast below valid, so it must stay ahead of
        // it.
        if (p_child == nullptr || p_child->GetNodeType() != MEAS_NODE_CALC_ITEM_CUSTOM)
            continue;
        auto* p_calc = static_cast<UCalcItemDefCustomEx*>(p_child);
        std::vector<UMeasDefStructApp::FormulaRefItem> vec_refs;
        p_calc->GetVariableList(vec_refs);
        for (const auto& ref : vec_refs)
            map_ref[ref.nItemId].insert(p_calc->GetNodeId());
    }
}

// Adds to set_calc the calculations found in map_ref for each result item of the op. With items 12
// and 15 both leading to calculation 900, the set receives 900 once. Ops that are not measurements
// leave the set unchanged.
void UMeasPresetPanelCotrollerBase::CollectCalcOfResults(UBaseMeasOpDef* p_op, const RefMap& map_ref,
                                                         std::set<int32_t>& set_calc)
{
    if (p_op == nullptr || !p_op->IsMeasOp())
        return;
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        const UBaseMeasItemDefEx* p_item = it.CurrTarget();
        if (p_item == nullptr)
            continue;
        auto found = map_ref.find(p_item->GetNodeId());
        if (found != map_ref.end())
            set_calc.insert(found->second.begin(), found->second.end());
    }
}

// Creates a custom pseudo op with a new id that carries the parameters and results of p_op. Null
// comes back when there is no op, no free id or the manager refuses the new op.
UMeasOpDef* UMeasPresetPanelCotrollerBase::NewCustomCopy(UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
        return nullptr;
    UBaseMeasOpDef* p_base = p_op;
    const int32_t n_type = p_op->GetOpType();
    // A standard pseudo op is replaced as base by its context, so the new wrapper refers to the
    // underlying op and not to another wrapper. Parameters and results are still taken from p_op
    // itself. A custom pseudo op stays its own base.
    if ((n_type & UBaseMeasOpDef::OP_PSEUDO) != 0 && (n_type & UBaseMeasOpDef::OP_CUSTOM) == 0)
        if (UBaseMeasOpDef* p_context = static_cast<UMeasPseudoOpDef*>(p_op)->GetContext())
            p_base = p_context;
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_OP) : -1;
    if (n_id < 0)
        return nullptr;
    auto* p_new = new UMeasPseudoOpDefCustom(n_id, p_base);
    p_ids->Exclude(UMeasIdGenerator::ID_NS_OP, n_id);
    // Until the manager accepts the wrapper it belongs to this method, so a refusal has to delete
    // it here.
    if (!Defs()->AddOpItem(p_new))
    {
        delete p_new;
        return nullptr;
    }
    // Parameters that p_op lacks are skipped, so the copy does not gain values the source never
    // had.
    for (int32_t n_param = 1; n_param <= 22; ++n_param)
        if (p_op->HasParameter(n_param))
            p_new->setParameter(n_param, p_op->getParameter(n_param));
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
            p_new->InsertResult(p_item,
                                {p_item->GetNodeId(), it.CurrentType(), it.CurrentIsDispaly(), it.CurrentRptIsDispaly()},
                                -1);
    return p_new;
}

// Makes the custom copy and appends the given calculations as displayed results. An empty set
// gives a plain copy, and ids that no longer name an item are passed over.
UBaseMeasOpDef* UMeasPresetPanelCotrollerBase::AddCalcItemForStdOp(UBaseMeasOpDef* p_op,
                                                                  const std::set<int32_t>& set_calc)
{
    UMeasOpDef* p_new = NewCustomCopy(p_op);
    if (p_new == nullptr)
        return nullptr;
    for (int32_t n_calc : set_calc)
        if (UBaseMeasItemDefEx* p_calc = Defs()->GetItemById(n_calc))
            p_new->InsertResult(p_calc, {n_calc, kCalcResultType, true, true}, -1);
    return p_new;
}

// Lists the measurements, at any depth of nested studies, that have custom calculations over their
// results. Each entry keeps the study that directly holds the op, because a replacement has to go
// into that study and not into the outermost one. Nothing is changed here, so CheckOpResult can
// replace ops afterwards without disturbing the walk.
void UMeasPresetPanelCotrollerBase::GetOpNeedAddCalcItem(UMeasCompositeOpDef* p_study, const RefMap& map_ref,
                                                         std::vector<NeedCalc>& vec_need)
{
    for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, kAllButPlaceHolders, false))
    {
        if (p_sub->IsStudyOp())
        {
            GetOpNeedAddCalcItem(static_cast<UMeasCompositeOpDef*>(p_sub), map_ref, vec_need);
            continue;
        }
        if (!p_sub->IsMeasOp())
            continue;
        std::set<int32_t> set_calc;
        CollectCalcOfResults(p_sub, map_ref, set_calc);
        if (!set_calc.empty())
            vec_need.push_back({p_sub, p_study, std::move(set_calc)});
    }
}

bool UMeasPresetPanelCotrollerBase::IsNeedCloneStdStudy(UMeasCompositeOpDef* p_study, const RefMap& map_ref)
{
    std::vector<NeedCalc> vec_need;
    GetOpNeedAddCalcItem(p_study, map_ref, vec_need);
    return !vec_need.empty();
}

// Gives the place of an op in the walked list, which is the kind of position PlaceSubOp expects,
// or -1 when the op is not there. It is not the real child index; PlaceSubOp does that
// translation.
int32_t UMeasPresetPanelCotrollerBase::ShownIndexOf(UMeasCompositeOpDef* p_parent, int32_t n_id)
{
    const std::vector<UBaseMeasOpDef*> vec_ops = UPresetDefGraphTools::SubOps(p_parent, kEveryPosition, false);
    for (size_t i = 0; i < vec_ops.size(); ++i)
        if (vec_ops[i]->GetNodeId() == n_id)
            return static_cast<int32_t>(i);
    return -1;
}

void UMeasPresetPanelCotrollerBase::PlaceSubOp(UMeasCompositeOpDef* p_parent, UBaseMeasOpDef* p_op, int32_t n_pos)
{
    if (p_parent == nullptr || p_op == nullptr)
        return;
    // The position has to lie below both counts before it is translated into a real index. With
    // counts of 5 and 4, position 3 is translated, while position 4 is handed on as -1, as is a
    // negative one.
    const bool b_inside =
        n_pos >= 0 && n_pos < p_parent->GetSubOpCount(true) && n_pos < p_parent->GetSubOpCount(false);
    p_parent->AddSubOp(p_op, b_inside ? p_parent->GetRealIndex(n_pos) : -1);
    p_parent->DisableAllIterators();
}

// Prepares an op for insertion into a custom study. Calculations come back unchanged, and so does
// everything when the custom top package is missing. A standard measurement becomes a custom
// wrapper, a standard study becomes a clone, and a custom measurement is extended in place. The
// result may therefore be another object than p_op, and it is null when a wrapper could not be
// made.
UBaseMeasOpDef* UMeasPresetPanelCotrollerBase::CheckOpResult(UBaseMeasOpDef* p_op)
{
    const int32_t n_type = OpTypeOf(p_op);
    if (p_op == nullptr || (n_type & UBaseMeasOpDef::OP_CALC) != 0)
        return p_op;
    if (Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId) == nullptr)
        return p_op;
    RefMap map_ref;
    GetCalcItemSetsToRefItems(map_ref);
    if ((n_type & UBaseMeasOpDef::OP_MEAS) != 0 && (n_type & UBaseMeasOpDef::OP_CUSTOM) == 0)
    {
        // Even without calculations over it a standard measurement goes in
        // as an editable wrapper.
        std::set<int32_t> set_calc;
        CollectCalcOfResults(p_op, map_ref, set_calc);
        return AddCalcItemForStdOp(p_op, set_calc);
    }
    if ((n_type & UBaseMeasOpDef::OP_STUDY) != 0)
    {
        auto* p_study = static_cast<UMeasStudyDefEx*>(p_op);
        if ((n_type & UBaseMeasOpDef::OP_CUSTOM) == 0)
        {
            // The replacements below edit the study's children, so a standard study is cloned
            // first and the edits go to the clone. If cloning fails, the original is returned
            // without any replacement.
            UMeasStudyDefExCustom* p_clone = p_study->Clone(Defs()->GetIdGenerator());
            if (p_clone == nullptr)
                return p_op;
            Defs()->GetDAG()->AttachNode(p_clone);
            p_study = p_clone;
        }
        else if (p_study->GetDAG() == nullptr)
            Defs()->GetDAG()->AttachNode(p_study);
        std::vector<NeedCalc> vec_need;
        GetOpNeedAddCalcItem(p_study, map_ref, vec_need);
        for (const NeedCalc& need : vec_need)
        {
            UBaseMeasOpDef* p_replacement = AddCalcItemForStdOp(need.pOp, need.setCalc);
            if (p_replacement == nullptr)
                continue;
            // The order matters: the replacement copies from the old op, so it is built before the
            // removal, and the position is read while the old op can still be found. Read later,
            // it would be -1 and the original place would be lost. When no replacement can be
            // made, the old op stays.
            const int32_t n_pos = ShownIndexOf(need.pParent, need.pOp->GetNodeId());
            need.pParent->Remove(need.pOp->GetNodeId(), true);
            PlaceSubOp(need.pParent, p_replacement, n_pos);
        }
        return p_study;
    }
    // Standard measurements have already returned above, so a measurement arriving here is custom
    // and can take the calculations directly, without a new wrapper.
    if ((n_type & (UBaseMeasOpDef::OP_CUSTOM | UBaseMeasOpDef::OP_PSEUDO)) != 0 && p_op->IsMeasOp())
    {
        std::set<int32_t> set_calc;
        CollectCalcOfResults(p_op, map_ref, set_calc);
        auto* p_meas = static_cast<UMeasOpDef*>(p_op);
        for (int32_t n_calc : set_calc)
            if (UBaseMeasItemDefEx* p_calc = Defs()->GetItemById(n_calc))
                p_meas->InsertResult(p_calc, {n_calc, kCalcResultType, true, true}, -1);
    }
    return p_op;
}

UBaseMeasOpDef* UMeasPresetPanelCotrollerBase::GenerateNewItem(int32_t n_op_id, int32_t n_study_id, int32_t n_pos)
{
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op_id);
    if (p_op == nullptr)
        return nullptr;
    UBaseMeasOpDef* p_insert = CheckOpResult(p_op);
    UMeasStudyDefEx* p_study = Defs()->GetStudyDef(n_study_id);
    if (p_study == nullptr)
        return nullptr;
    // Parameters 2, 3 and 4 pass from the requested op to the receiving study, overwriting its
    // values. They are read from p_op and not from the converted op.
    for (int32_t n_param : {2, 3, 4})
        if (p_op->HasParameter(n_param))
        {
            p_study->setParameter(n_param, p_op->getParameter(n_param));
            p_study->SetDataChanged(true);
        }
    // The default is remembered by id before the insertion and set again after it, as RemoveSubOp
    // and SwapSubOp also do around their changes.
    const int32_t n_default = p_study->GetDefaultId();
    if (p_insert != nullptr)
        PlaceSubOp(p_study, p_insert, n_pos);
    p_study->SetDefault(Defs()->GetOpItemById(n_default));
    return p_insert;
}

int32_t UMeasPresetPanelCotrollerBase::InsertSubOp(int32_t n_op_id, int32_t n_study_id, int32_t n_pos)
{
    const UBaseMeasOpDef* p_new = GenerateNewItem(n_op_id, n_study_id, n_pos);
    return p_new != nullptr ? p_new->GetNodeId() : -1;
}

int32_t UMeasPresetPanelCotrollerBase::InsertSubOpById(int32_t n_op_id, int32_t n_ref_id, int32_t n_study_id,
                                                       int32_t n_pos)
{
    UMeasStudyDefEx* p_study = Defs()->GetStudyDef(n_study_id);
    if (p_study == nullptr)
        return -1;
    // A reference op overrides n_pos: the new op takes its position, or position 0 when the
    // reference is not in the study. When the reference is the study itself, -1 stands for the
    // end. With 4 sub-ops it becomes 4, which PlaceSubOp finds out of range and passes on as -1.
    if (n_ref_id != n_study_id)
    {
        const std::vector<UBaseMeasOpDef*> vec_ops = UPresetDefGraphTools::SubOps(p_study, kEveryPosition, false);
        auto it = std::find_if(vec_ops.begin(), vec_ops.end(),
                               [&](const UBaseMeasOpDef* p) { return p->GetNodeId() == n_ref_id; });
        n_pos = it != vec_ops.end() ? static_cast<int32_t>(it - vec_ops.begin()) : 0;
    }
    else if (n_pos == -1)
        n_pos = p_study->GetSubOpCount(true);
    return InsertSubOp(n_op_id, n_study_id, n_pos);
}

// Moves an op by removing it and inserting it again, and returns the id it has afterwards, which
// differs from n_op_id when the op was converted on the way.
int32_t UMeasPresetPanelCotrollerBase::RePositionSubOp(int32_t n_op_id, int32_t n_old_study_id, int32_t n_ref_id,
                                                       int32_t n_new_study_id)
{
    // The target is checked before anything is removed, so an unknown target study leaves the op
    // where it was.
    if (Defs()->GetStudyDef(n_new_study_id) == nullptr)
        return -1;
    if (Defs()->GetStudyDef(n_old_study_id) == nullptr)
        UException::Assert("false", "", __FILE__, __LINE__);
    else
        RemoveSubOp(n_old_study_id, n_op_id, false);
    return InsertSubOpById(n_op_id, n_ref_id, n_new_study_id, -1);
}

void UMeasPresetPanelCotrollerBase::RemoveSubOp(int32_t n_parent_study_id, int32_t n_op_id, bool b_delete)
{
    UMeasStudyDefEx* parent_study = Defs()->GetStudyDef(n_parent_study_id);
    ZUF_ASSERT(parent_study);
    if (parent_study == nullptr)
        return;
    int32_t n_default = parent_study->GetDefaultId();
    // When the default op itself is removed, its information is cleared first and the remembered
    // id becomes -1. Any other default is looked up again by id after the removal.
    if (n_default == n_op_id)
    {
        parent_study->RemoveDefaultInfo();
        n_default = -1;
    }
    if (Defs()->GetOpItemById(n_op_id) != nullptr)
        parent_study->Remove(n_op_id, b_delete);
    parent_study->SetDefault(Defs()->GetOpItemById(n_default));
}

// Searches depth first and answers in two ways. A nested study is matched by its context id, not
// its node id, and is returned itself; for any other op, matched by node id, the study directly
// holding it is returned. Matching by context lets an id from before cloning lead to the clone.
UMeasStudyDefEx* UMeasPresetPanelCotrollerBase::GetStudyIdInParent(UMeasCompositeOpDef* p_study, int32_t n_id)
{
    for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, kAllButPlaceHolders, false))
    {
        if (p_sub->IsStudyOp())
        {
            auto* p_nested = static_cast<UMeasStudyDefEx*>(p_sub);
            if (p_nested->GetContextId() == n_id)
                return p_nested;
            if (UMeasStudyDefEx* p_found = GetStudyIdInParent(p_nested, n_id))
                return p_found;
        }
        else if (p_sub->GetNodeId() == n_id)
            return dynamic_cast<UMeasStudyDefEx*>(p_study);
    }
    return nullptr;
}

// Removes an op from a study nested below the top one. vec_path runs from the innermost study to
// the top study at its back. The top study's child on the path is first made editable by
// CheckOpResult, which may replace it, and the path is then updated to the ids now in use. With a
// shorter path, or when n_study_id is the top study, the op is removed directly.
void UMeasPresetPanelCotrollerBase::RemoveSubOp(std::vector<int32_t>& vec_path, int32_t n_study_id, int32_t n_op_id,
                                                bool b_delete)
{
    if (vec_path.size() >= 2 && n_study_id != vec_path.back())
    {
        UMeasStudyDefEx* p_top = Defs()->GetStudyDef(vec_path.back());
        UBaseMeasOpDef* p_child = Defs()->GetOpItemById(vec_path[vec_path.size() - 2]);
        if (p_top == nullptr || p_child == nullptr)
            return;
        // The position is taken while the child is still in the top study, so that its copy can go
        // to the same place.
        const int32_t n_pos = ShownIndexOf(p_top, p_child->GetNodeId());
        UBaseMeasOpDef* p_copy = CheckOpResult(p_child);
        if (p_copy != p_child)
        {
            p_top->Remove(p_child->GetNodeId(), true);
            PlaceSubOp(p_top, p_copy, n_pos);
        }
        auto* p_copy_study = dynamic_cast<UMeasStudyDefEx*>(p_copy);
        if (p_copy_study == nullptr)
            return;
        UMeasStudyDefEx* p_target =
            p_copy_study->GetContextId() == n_study_id ? p_copy_study : GetStudyIdInParent(p_copy_study, n_study_id);
        if (p_target == nullptr)
            return;
        n_study_id = p_target->GetNodeId();
        vec_path[vec_path.size() - 2] = p_copy_study->GetNodeId();
        // The walk goes inwards from the entry just replaced, since each level is searched in the
        // already updated level outside it. With four entries, index 2 is set above and the loop
        // handles 1 and then 0; with two entries it does not run. It stops at the first level
        // without a match, leaving the remaining ids as they were.
        for (size_t k = vec_path.size() - 2; k-- > 0;)
        {
            UMeasStudyDefEx* p_outer = Defs()->GetStudyDef(vec_path[k + 1]);
            UMeasStudyDefEx* p_inner = p_outer != nullptr ? GetStudyIdInParent(p_outer, vec_path[k]) : nullptr;
            if (p_inner == nullptr)
                break;
            vec_path[k] = p_inner->GetNodeId();
        }
    }
    RemoveSubOp(n_study_id, n_op_id, b_delete);
}

void UMeasPresetPanelCotrollerBase::RemoveAllSubOp(int32_t n_study_id)
{
    UMeasStudyDefEx* target = Defs()->GetStudyDef(n_study_id);
    ZUF_ASSERT(target != NULL);
    if (target == nullptr)
        return;
    target->RemoveAll(true);
    // The default may name one of the ops just removed, so it is cleared as well.
    target->RemoveDefaultInfo();
}

void UMeasPresetPanelCotrollerBase::SwapSubOp(int32_t n_op_a, int32_t n_op_b, int32_t n_study_id)
{
    UMeasStudyDefEx* p_study = Defs()->GetStudyDef(n_study_id);
    if (Defs()->GetOpItemById(n_op_a) == nullptr || Defs()->GetOpItemById(n_op_b) == nullptr || p_study == nullptr)
        return;
    const int32_t n_default = p_study->GetDefaultId();
    int32_t n_pos_a = -1;
    int32_t n_pos_b = -1;
    {
        UMeasCompositeOpDef::SubOpIterator it(p_study, kEveryPosition, true);
        while (it.Next())
        {
            if (n_pos_a < 0 && it.Current()->GetNodeId() == n_op_a)
                n_pos_a = it.CurrentIndex();
            else if (n_pos_b < 0 && it.Current()->GetNodeId() == n_op_b)
                n_pos_b = it.CurrentIndex();
        }
    }
    if (n_pos_a >= 0 && n_pos_b >= 0)
    {
        p_study->SwapChild(n_pos_a, n_pos_b);
        p_study->DisableAllIterators();
        p_study->SetChanged(true);
    }
    p_study->SetDefault(Defs()->GetOpItemById(n_default));
}

// Tells whether two ops stand for the same measurement. Just the second op is unwrapped to its
// context, so the argument order counts: 10 against a pseudo measurement 57 with context 10
// matches by id, while 57 against 10 has to match by kind and full name. An unknown id never
// matches.
bool UMeasPresetPanelCotrollerBase::CompareMeasOpId(int32_t n_op_a, int32_t n_op_b)
{
    UBaseMeasOpDef* p_a = Defs()->GetOpItemById(n_op_a);
    UBaseMeasOpDef* p_b = Defs()->GetOpItemById(n_op_b);
    if (p_a == nullptr || p_b == nullptr)
        return false;
    int32_t n_ref = n_op_b;
    if (!p_a->IsStudyOp() && !p_b->IsStudyOp() && p_b->IsMeasOp() && p_b->IsPseudoOp())
        n_ref = p_b->GetContextId();
    if (n_op_a == n_ref)
        return true;
    const bool b_same_kind = (p_a->IsStudyOp() && p_b->IsStudyOp()) || (p_a->IsCalcOp() && p_b->IsCalcOp()) ||
                             (p_a->IsMeasOp() && p_b->IsMeasOp());
    return b_same_kind && p_a->GetFullName() == p_b->GetFullName();
}

// The measurement bit is tested first and settles the answer alone. A fixed ruler type refuses at
// once, so the export exception cannot rescue it; histogram, profile, strain histogram and listed
// elastography ops are editable only with that exception. A study must be custom and without
// serial results, a calculation must not be on the fixed list, and everything else is not
// editable.
bool UMeasPresetPanelCotrollerBase::IsItemEditable(int32_t n_op_id)
{
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op_id);
    if (p_op == nullptr)
        return false;
    const int32_t n_type = p_op->GetOpType();
    if ((n_type & UBaseMeasOpDef::OP_MEAS) != 0)
    {
        if (std::find(std::begin(kFixedRulers), std::end(kFixedRulers), p_op->GetRulerType()) != std::end(kFixedRulers))
            return false;
        const bool b_special = UMeasDefFacade::IsHistOp(n_op_id) || UMeasDefFacade::IsProfileOp(n_op_id) ||
                               UMeasDefFacade::IsStrainHistOp(n_op_id) ||
                               UMeasDefFacade::IsUniqueNameMatched(n_op_id, kFixedElasOps, 2);
        return !b_special || UMeasDefFacade::IsElasSupportExportOp(n_op_id);
    }
    if (Has(n_type, UBaseMeasOpDef::OP_STUDY | UBaseMeasOpDef::OP_CUSTOM))
        return !static_cast<UMeasStudyDefEx*>(p_op)->IsMeasStudyHasSeriaResult();
    if ((n_type & UBaseMeasOpDef::OP_CALC) != 0)
        return !UMeasDefFacade::IsUniqueNameMatched(n_op_id, kFixedCalcOps, 2);
    return false;
}
