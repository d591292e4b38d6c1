/*
 * Answers questions about the definition graph and edits it: whether a name is free, what a
 * formula rests on, which operations deliver an item, who uses it, and how nodes are detached or
 * refilled. The lookups follow formula variables down to measurement items, then search the
 * operations for those that produce them. The edits build on them: a plain measure operation put
 * under a calculation is wrapped in a pseudo operation holding just the results the formula needs,
 * so the calculation item must be up to date before its sub-operations are filled. The graph
 * belongs to the definition manager, the state these functions share, and an answer holds until
 * the next change. Collecting functions mostly append to the caller's container.
 */
#include "UMeasWizardDataTools.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetPanelCotrollerBase.h"
#include "UPresetDefGraphTools.h"
#include "UPresetModelUtil.h"
#include "URulerLib.h"
#include "USelectionPromptManager.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr char kCustomMark = '*';
// Square brackets delimit item names in the wizard's formulas and the star is the custom mark, so
// a name containing one of them could not be told from the syntax around it.
constexpr const char kInvalidChars[] = {'[', ']', '*', '@'};
constexpr int32_t kAllButPlaceHolders = 15;
constexpr int32_t kEveryPosition = 47;
constexpr int32_t kTraceSubOpParam = 13;
// Start value for the search for the operation with the fewest results. An operation with 100000
// or more would not become the preferred one.
constexpr int32_t kNoMeasResults = 100000;
constexpr int32_t kHideResultsType = 65;
constexpr int32_t kSpectrumRulerWithFixedDefault = 66;
constexpr int32_t kFixedDefaultRuler = 34;
constexpr double kLimitTolerance = 1e-6;
// The rulers whose measure method the user may choose.
constexpr int32_t kMethodSelectableRulers[] = {44,  45,  46,  47,  48,  49,  50,  63,  65,  66,  67,  68,  84,
                                               85,  86,  90,  92,  94,  96,  106, 108, 109, 110, 111, 118, 128,
                                               136, 144, 145, 150, 152, 163, 193, 194, 195};

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

using Graph = UPresetDefGraphTools;

// Custom names are compared with their mark, so "EF" is looked up as "EF*". A null name becomes
// the mark alone.
std::string Marked(const char* sz_name) { return std::string(sz_name != nullptr ? sz_name : "") + kCustomMark; }

// The tolerance is absolute, not relative. From 16 upward neighbouring floats are already about
// 1.9e-6 apart, so there every difference counts; near 1 a step of about 1.2e-7 is ignored.
bool DiffersBeyondTolerance(float f_a, float f_b) { return std::fabs(static_cast<double>(f_a) - f_b) > kLimitTolerance; }

// Nothing is converted: the same quantity given in two units, such as 10 mm and 1 cm, counts as
// different.
bool LimitsDiffer(const UValueWithUnit& a, const UValueWithUnit& b)
{
    return DiffersBeyondTolerance(a.fValue, b.fValue) || a.eUnit != b.eUnit;
}

// Makes parameters 1 to 22 of the target match the source exactly: one the source lacks disappears
// from the target too. The nodes must be two different ones, because each parameter is removed
// from the target before the source is asked for it.
void CopyParameters(UMeasDAGNode* p_target, const UMeasDAGNode* p_source)
{
    for (int32_t n_param = 1; n_param <= 22; ++n_param)
    {
        p_target->removeParameter(n_param);
        if (p_source->HasParameter(n_param))
            p_target->setParameter(n_param, p_source->getParameter(n_param));
    }
}
} // namespace

// The instance is built on the first call and lives until the program ends; callers must not
// delete the pointer.
UMeasWizardDataTools* UMeasWizardDataTools::GetInstance()
{
    static UMeasWizardDataTools s_instance;
    return &s_instance;
}

bool UMeasWizardDataTools::IsMethodSelectableRuler(int32_t n_ruler)
{
    return std::find(std::begin(kMethodSelectableRulers), std::end(kMethodSelectableRulers), n_ruler) !=
           std::end(kMethodSelectableRulers);
}

// Null and empty names pass. The order of the invalid list decides which character is reported,
// not the position in the name: "a*b[" gives the bracket. On success c_bad is left untouched.
bool UMeasWizardDataTools::IsNameCharValid(const char* sz_name, char& c_bad)
{
    if (sz_name == nullptr)
        return true;
    for (char c : kInvalidChars)
        if (std::strchr(sz_name, c) != nullptr)
        {
            c_bad = c;
            return false;
        }
    return true;
}

// The variant that talks to the user. It names the one character found, so a name with several
// different bad characters is reported one character at a time.
bool UMeasWizardDataTools::IsNameCharValid(const char* sz_name)
{
    char c_bad = '\0';
    if (IsNameCharValid(sz_name, c_bad))
        return true;
    const std::string str_text = UPresetModelUtil::Translate("Name contains invalid char:\n") + c_bad;
    ZufWarningBox(str_text.c_str());
    return false;
}

// Looks at the custom measure and calculation operations directly under the custom top pack and
// compares full names exactly, case included. The excluded id lets an operation being edited keep
// its own name. Without the pack nothing can collide, so the answer is false.
bool UMeasWizardDataTools::IsCustomOpNameRepeated(const char* sz_name, int32_t n_excluded_id)
{
    const std::string str_target = Marked(sz_name);
    UMeasPackDefEx* p_top = Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
    if (p_top == nullptr)
        return false;
    for (int32_t i = 0; i < p_top->GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = p_top->GetChildData(i);
        if (p_child == nullptr || p_child->GetNodeId() == n_excluded_id ||
            (p_child->GetNodeType() != MEAS_NODE_MEAS_OP_CUSTOM && p_child->GetNodeType() != MEAS_NODE_CALC_OP_CUSTOM))
            continue;
        // The node type test above is what permits this static cast; a new node type let through
        // there must also derive from the operation class.
        const std::string str_name = static_cast<UBaseMeasOpDef*>(p_child)->GetFullName();
        if (!str_name.empty() && str_name == str_target)
            return true;
    }
    return false;
}

// Compares captions rather than full names. Items are reached in three ways: as results of custom
// measure operations, as item children of custom calculation operations, and as custom calculation
// items hanging directly under the pack. An item met twice does no harm, since one match is
// enough.
bool UMeasWizardDataTools::IsCustomItemNameRepeated(const char* sz_name, int32_t n_excluded_id)
{
    const std::string str_target = Marked(sz_name);
    UMeasPackDefEx* p_top = Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
    if (p_top == nullptr)
        return false;
    std::vector<UBaseMeasItemDefEx*> vec_candidates;
    for (int32_t i = 0; i < p_top->GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = p_top->GetChildData(i);
        if (p_child == nullptr)
            continue;
        switch (p_child->GetNodeType())
        {
        case MEAS_NODE_MEAS_OP_CUSTOM:
            for (UBaseMeasItemDefEx* p_item : Graph::ResultItems(static_cast<UBaseMeasOpDef*>(p_child)))
                vec_candidates.push_back(p_item);
            break;
        case MEAS_NODE_CALC_OP_CUSTOM:
            for (UBaseMeasItemDefEx* p_item : Graph::ItemChildren(p_child))
                vec_candidates.push_back(p_item);
            break;
        case MEAS_NODE_CALC_ITEM_CUSTOM: vec_candidates.push_back(static_cast<UBaseMeasItemDefEx*>(p_child)); break;
        default: break;
        }
    }
    return std::any_of(vec_candidates.begin(), vec_candidates.end(), [&](const UBaseMeasItemDefEx* p_item) {
        return p_item != nullptr && p_item->GetNodeId() != n_excluded_id && str_target == p_item->GetCaption();
    });
}

// Sub-studies are compared by the name as given, without the custom mark that the operation and
// item checks append. Operations of other kinds may carry the same name.
bool UMeasWizardDataTools::IsStudyNameRepeated(int32_t n_parent_study_id, const char* sz_name, int32_t n_excluded_id)
{
    UMeasStudyDefEx* parent_study = Defs()->GetStudyDef(n_parent_study_id);
    ZUF_ASSERT(parent_study);
    if (parent_study == nullptr)
        return false;
    const std::string str_name = sz_name != nullptr ? sz_name : "";
    for (UBaseMeasOpDef* p_sub : Graph::SubOps(parent_study, kAllButPlaceHolders, false))
        if (p_sub->IsStudyOp() && p_sub->GetNodeId() != n_excluded_id && p_sub->GetFullName() == str_name)
            return true;
    return false;
}

std::string UMeasWizardDataTools::TrimCustomMark(const char* sz_item_name)
{
    const char* p_item_name = sz_item_name;
    ZUF_ASSERT(p_item_name);
    if (p_item_name == nullptr)
        return {};
    std::string str_name = p_item_name;
    // Only one mark is cut, and a name consisting of the mark alone is kept so that the result
    // does not become empty: "EF*" gives "EF", "EF**" gives "EF*", "*" stays "*".
    if (str_name.size() > 1 && str_name.back() == kCustomMark)
        str_name.pop_back();
    return str_name;
}

std::string UMeasWizardDataTools::Float2String(float f_value, int32_t n_decimals)
{
    return UStrConvertor::fToChar2(static_cast<double>(f_value), n_decimals);
}

// Replaces the contents of the vector, unlike the functions here that collect ids and append to
// what the caller passes.
void UMeasWizardDataTools::GetSameCategoryUnit(UnitType e_unit, std::vector<UnitType>& vec_units)
{
    vec_units.clear();
    UUnitConverter::Iterator it(UUnitConverter::GetUnitCatType(e_unit));
    while (it.Next())
        vec_units.push_back(it.Current());
}

// Expands a calculation down to the measurement items it rests on, in formula order and with
// repeats. For variables A, B and C, where C is itself calculated from A and B, the list is A, B,
// A, B. Callers that need distinct ids must drop the repeats themselves.
void UMeasWizardDataTools::DecomposeCalcItem(UCalcItemDefEx* p_calc, std::vector<int32_t>& vec_ids)
{
    std::set<int32_t> set_path;
    DecomposeCalcItem(p_calc, vec_ids, set_path);
}

void UMeasWizardDataTools::DecomposeCalcItem(UCalcItemDefEx* p_calc, std::vector<int32_t>& vec_ids,
                                             std::set<int32_t>& set_path)
{
    // A stored formula that refers to itself, directly or not, ends there.
    if (p_calc == nullptr || !set_path.insert(p_calc->GetNodeId()).second)
        return;
    for (int32_t i = 0; i < p_calc->GetVariableCount(); ++i)
    {
        // A variable whose item can't be found is passed over, so the list may be shorter than the
        // formula suggests.
        UBaseMeasItemDefEx* p_item = Graph::FindItem(p_calc->GetVariableByIndex(i).GetId());
        if (p_item == nullptr)
            continue;
        // Calculation items passed on the way are expanded but not listed themselves. Should the
        // cast below yield null, the recursion returns at once.
        if (p_item->IsMeasItem())
            vec_ids.push_back(p_item->GetNodeId());
        else if (p_item->IsCalcItem())
            DecomposeCalcItem(dynamic_cast<UCalcItemDefEx*>(p_item), vec_ids, set_path);
    }
    // The set holds the calculations open on the current path, not all those visited. Taking the
    // id out again lets a calculation used in two branches be expanded in both; only a true cycle
    // is cut.
    set_path.erase(p_calc->GetNodeId());
}

// Direct variables of either kind count. Below the first level only measurement items do, because
// the decomposition doesn't list the calculations it passes through.
bool UMeasWizardDataTools::IsItemReferedByCalcItem(int32_t n_item_id, UCalcItemDefEx* p_calc)
{
    if (p_calc == nullptr)
        return false;
    for (int32_t i = 0; i < p_calc->GetVariableCount(); ++i)
        if (p_calc->GetVariableByIndex(i).GetId() == n_item_id)
            return true;
    std::vector<int32_t> vec_ids;
    DecomposeCalcItem(p_calc, vec_ids);
    return std::find(vec_ids.begin(), vec_ids.end(), n_item_id) != vec_ids.end();
}

bool UMeasWizardDataTools::IsRefItemInMeasResult(int32_t n_item_id, UBaseMeasOpDef* p_meas_op)
{
    for (const UBaseMeasItemDefEx* item_def : Graph::ResultItems(p_meas_op))
    {
        ZUF_ASSERT(item_def);
        if (item_def != nullptr && item_def->GetNodeId() == n_item_id)
            return true;
    }
    return false;
}

bool UMeasWizardDataTools::IsRefItemInCalcResult(int32_t n_item_id, UBaseMeasOpDef* p_calc_op)
{
    const std::vector<UBaseMeasItemDefEx*> vec_items = Graph::ItemChildren(p_calc_op);
    return std::any_of(vec_items.begin(), vec_items.end(),
                       [&](const UBaseMeasItemDefEx* p) { return p->GetNodeId() == n_item_id; });
}

// A measure operation is searched through its results, a calculation operation through its item
// children. Null, studies and other kinds give false.
bool UMeasWizardDataTools::IsRefItemInResultList(int32_t n_item_id, UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
        return false;
    if (p_op->IsMeasOp())
        return IsRefItemInMeasResult(n_item_id, p_op);
    if (p_op->IsCalcOp())
        return IsRefItemInCalcResult(n_item_id, p_op);
    return false;
}

// Calculated results don't count, so an operation that measures one value and derives three others
// from it counts as 1.
int32_t UMeasWizardDataTools::GetMeasResultCountOfMeasOp(UBaseMeasOpDef* p_meas_op)
{
    const std::vector<UBaseMeasItemDefEx*> vec_items = Graph::ResultItems(p_meas_op);
    return static_cast<int32_t>(
        std::count_if(vec_items.begin(), vec_items.end(), [](const UBaseMeasItemDefEx* p) { return p != nullptr && p->IsMeasItem(); }));
}

// Appends every ordinary measure operation that yields the item and picks as preferred the one
// with the fewest measured results, the one that asks least extra measuring of the user. With
// counts 3, 1 and 1 the second wins, since a tie keeps the one met first. Pseudo operations and
// those carrying parameter 13 are left out. If none fits, both the return value and n_preferred
// are -1.
int32_t UMeasWizardDataTools::GetMeasOpByMeasItem(int32_t n_item_id, std::vector<int32_t>& vec_ops, int32_t& n_preferred)
{
    n_preferred = -1;
    int32_t n_fewest = kNoMeasResults;
    UMeasOpIterator it(-1, UBaseMeasOpDef::OP_MEAS);
    while (it.Next())
    {
        UBaseMeasOpDef* op_def = it.Current();
        ZUF_ASSERT(op_def && op_def->IsMeasOp());
        if (op_def == nullptr || !op_def->IsMeasOp() || op_def->IsPseudoOp() || op_def->HasParameter(kTraceSubOpParam) ||
            !IsRefItemInMeasResult(n_item_id, op_def))
            continue;
        vec_ops.push_back(op_def->GetNodeId());
        const int32_t n_count = GetMeasResultCountOfMeasOp(op_def);
        if (n_count < n_fewest)
        {
            n_fewest = n_count;
            n_preferred = op_def->GetNodeId();
        }
    }
    return n_preferred;
}

void UMeasWizardDataTools::GetMeasOpByMeasItem(int32_t n_item_id, std::vector<USubOpState>& vec_states)
{
    // A fresh list is needed because the inner call appends: ids left from another item would
    // otherwise get their preferred flag judged against this item.
    std::vector<int32_t> vec_ops;
    int32_t n_preferred = -1;
    GetMeasOpByMeasItem(n_item_id, vec_ops, n_preferred);
    for (int32_t n_op : vec_ops)
        vec_states.push_back({n_op, n_op == n_preferred, false});
}

// A measurement item leads to the operations that measure it. A calculation item leads to the
// first calculation operation holding it as a child; if there is none, to the operations of all
// the measurement items it rests on. The same operation can then be listed more than once, as one
// entry per item it serves.
bool UMeasWizardDataTools::GetOpByRefItem(int32_t n_item_id, std::vector<USubOpState>& vec_states)
{
    UBaseMeasItemDefEx* p_item = Graph::FindItem(n_item_id);
    if (p_item == nullptr)
        return false;
    if (p_item->IsMeasItem())
    {
        GetMeasOpByMeasItem(n_item_id, vec_states);
        // True here means that the item is known and measured; the list may still have gained
        // nothing if no operation yields it.
        return true;
    }
    if (!p_item->IsCalcItem())
        return false;
    UMeasOpIterator it(-1, UBaseMeasOpDef::OP_CALC);
    while (it.Next())
    {
        UBaseMeasOpDef* op_def = it.Current();
        ZUF_ASSERT(op_def && op_def->IsCalcOp());
        if (op_def != nullptr && op_def->HasChild(n_item_id))
        {
            vec_states.push_back({op_def->GetNodeId(), true, true});
            return true;
        }
    }
    std::vector<int32_t> vec_ids;
    DecomposeCalcItem(dynamic_cast<UCalcItemDefEx*>(p_item), vec_ids);
    for (int32_t n_id : vec_ids)
        GetMeasOpByMeasItem(n_id, vec_states);
    // Reports whether the formula led to any measurement item, not whether an operation was found
    // for one.
    return !vec_ids.empty();
}

// Merges into the caller's set, so calls for several items can be chained and shared operations
// appear once.
void UMeasWizardDataTools::GetOpListByRefItem(int32_t n_item_id, std::set<int32_t>& set_ops)
{
    std::vector<int32_t> vec_ops;
    Defs()->GetOpListByRefItem(n_item_id, vec_ops);
    set_ops.insert(vec_ops.begin(), vec_ops.end());
}

bool UMeasWizardDataTools::SearchRelatedOp(UCalcOpDef* p_calc_op, int32_t n_op_id, std::set<int32_t>& set_ops,
                                           std::vector<int32_t>& vec_path)
{
    // A calculation already on the path would be searched without end.
    if (std::find(vec_path.begin(), vec_path.end(), p_calc_op->GetNodeId()) != vec_path.end())
        return false;
    vec_path.push_back(p_calc_op->GetNodeId());
    bool b_result = false;
    for (UBaseMeasOpDef* p_sub : Graph::SubOps(p_calc_op, kAllButPlaceHolders, false))
    {
        if (!p_sub->IsCustomOp())
            continue;
        if (p_sub->GetNodeId() == n_op_id)
        {
            set_ops.insert(vec_path.begin(), vec_path.end());
            b_result = true;
        }
        else if (p_sub->IsCalcOp())
        {
            if (!SearchRelatedOp(static_cast<UCalcOpDef*>(p_sub), n_op_id, set_ops, vec_path))
            {
                if (!vec_path.empty())
                    vec_path.pop_back();
                b_result = false;
            }
        }
    }
    return b_result;
}

void UMeasWizardDataTools::GetRelatedOpIdList(int32_t n_op_id, std::set<int32_t>& set_ops)
{
    // The calculations are collected before the search starts, so this iterator is finished by the
    // time the recursion walks the graph.
    std::vector<UCalcOpDef*> vec_calcs;
    UMeasOpIterator it(-1, UBaseMeasOpDef::OP_CUSTOM);
    while (it.Next())
        if (UBaseMeasOpDef* p_op = it.Current(); p_op != nullptr && p_op->IsCalcOp())
            vec_calcs.push_back(static_cast<UCalcOpDef*>(p_op));
    for (UCalcOpDef* p_calc : vec_calcs)
    {
        if (set_ops.count(p_calc->GetNodeId()) != 0)
            continue;
        std::vector<int32_t> vec_path;
        SearchRelatedOp(p_calc, n_op_id, set_ops, vec_path);
    }
}

// Asks two questions in turn: whether a custom calculation is related to the operation through
// sub-operations, and, for a custom operation, whether an item it delivers has dependents. The
// second also catches uses that exist only in formulas, without an edge between operations.
bool UMeasWizardDataTools::HasRelatedOp(int32_t n_op_id)
{
    std::set<int32_t> set_ops;
    GetRelatedOpIdList(n_op_id, set_ops);
    if (!set_ops.empty())
        return true;
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op_id);
    if (p_op == nullptr || !p_op->IsCustomOp())
        return false;
    std::vector<UBaseMeasItemDefEx*> vec_items;
    if (p_op->IsMeasOp())
        vec_items = Graph::ResultItems(p_op);
    else if (p_op->IsCalcOp())
        vec_items = Graph::ItemChildren(p_op);
    for (const UBaseMeasItemDefEx* p_item : vec_items)
    {
        if (p_item == nullptr)
            continue;
        std::set<int32_t> set_affected;
        // Each call rebuilds the dependent graphs of the item's regions, which makes this the
        // costly part; the loop therefore ends at the first item with a dependent.
        GetAffectedItemList(p_item->GetNodeId(), set_affected);
        if (!set_affected.empty())
            return true;
    }
    return false;
}

// Collects the custom calculation items that use the item, directly or through one another. If B
// uses A and C uses B, asking for A gives B and C. Only calculations iterated for the item's own
// region, parameter 1, are looked at, and the region is read anew for each item on the way.
void UMeasWizardDataTools::GetRelatedItems(int32_t n_item_id, std::set<int32_t>& set_items)
{
    UBaseMeasItemDefEx* p_item = Graph::FindItem(n_item_id);
    if (p_item == nullptr)
        return;
    // Collected first because the recursion below opens iterators of its own.
    std::vector<UCalcItemDefEx*> vec_calcs;
    UMeasItemIterator it(p_item->getParameter(1));
    while (it.Next())
        if (UBaseMeasItemDefEx* p = it.Current(); p != nullptr && p->GetNodeType() == MEAS_NODE_CALC_ITEM_CUSTOM)
            vec_calcs.push_back(static_cast<UCalcItemDefEx*>(p));
    // The insertion comes before the recursion and guards it: an item already in the set is not
    // entered again, so formulas that refer to each other still come to an end. Ids the caller
    // left in the set are likewise not followed.
    for (UCalcItemDefEx* p_calc : vec_calcs)
        for (int32_t i = 0; i < p_calc->GetVariableCount(); ++i)
            if (p_calc->GetVariableByIndex(i).GetId() == n_item_id && set_items.insert(p_calc->GetNodeId()).second)
                GetRelatedItems(p_calc->GetNodeId(), set_items);
}

void UMeasWizardDataTools::GetAffectedItemList(int32_t n_item_id, std::set<int32_t>& set_items)
{
    UBaseMeasItemDefEx* item_def = Graph::FindItem(n_item_id);
    ZUF_ASSERT(item_def);
    if (item_def == nullptr)
        return;
    // The graphs of the item's regions are rebuilt first: the wizard has
    // changed definitions since they were made.
    std::set<int32_t> set_regions(item_def->GetExtraAppRegions().begin(), item_def->GetExtraAppRegions().end());
    // Parameter 1 is the item's main region. The set merges it with the extra ones, so a region
    // named in both is rebuilt just once.
    set_regions.insert(item_def->getParameter(1));
    UMeasDependentGraphManager* p_graphs = UMeasDependentGraphManager::GetInstance();
    for (int32_t n_region : set_regions)
        if (UMeasDependentGraph* p_graph = p_graphs->GetMeasDependentGraph(n_region))
            p_graph->Init(n_region);
    std::vector<int32_t> vec_ids;
    p_graphs->GetRelativeId(vec_ids, n_item_id, UNDEF_MEAS_PACK);
    set_items.insert(vec_ids.begin(), vec_ids.end());
}

// Records the study that directly holds the operation, not the studies around it. Sub-studies that
// are not custom are not entered. Nothing filters repeats, so a study reached by two routes is
// listed twice.
void UMeasWizardDataTools::GetRelativeStudys(UMeasCompositeOpDef* p_study, int32_t n_op_id,
                                            std::vector<int32_t>& vec_studies)
{
    for (UBaseMeasOpDef* p_sub : Graph::SubOps(p_study, kAllButPlaceHolders, false))
    {
        if (!p_sub->IsCustomOp())
            continue;
        if (p_sub->IsStudyOp())
            GetRelativeStudys(static_cast<UMeasCompositeOpDef*>(p_sub), n_op_id, vec_studies);
        else if ((p_sub->IsMeasOp() || p_sub->IsCalcOp()) && p_sub->GetNodeId() == n_op_id)
            vec_studies.push_back(p_study->GetNodeId());
    }
}

// Starts from the study of each view type in every custom pack; a view without a study is skipped.
void UMeasWizardDataTools::GetRelativeStudys(int32_t n_op_id, std::vector<int32_t>& vec_studies)
{
    UMeasPackIterator it(UMeasPackIterator::FILTER_CUSTOM, false);
    while (it.Next())
    {
        UMeasPackDefEx* p_pack = it.Current();
        ZUF_ASSERT(p_pack);
        if (p_pack == nullptr)
            continue;
        for (MEAS_VIEW_TYPE e_view : UMeasPresetPanelCotrollerBase::m_sViewType)
            if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(e_view))
                GetRelativeStudys(p_study, n_op_id, vec_studies);
    }
}

// Gives the zero-based position of the operation in the study, or -1. The walk uses the wider
// filter so that the positions other lookups leave out are counted as well. A position at or
// beyond the study's sub-operation count is rejected: with a count of 4, position 3 is returned
// and position 4 gives -1.
int32_t UMeasWizardDataTools::GetSubOpIndex(int32_t n_op_id, int32_t n_study_id)
{
    UMeasStudyDefEx* p_study = Defs()->GetStudyDef(n_study_id);
    if (p_study == nullptr)
        return -1;
    int32_t n_count = 0;
    for (UBaseMeasOpDef* p_sub : Graph::SubOps(p_study, kEveryPosition, false))
    {
        if (p_sub->GetNodeId() == n_op_id)
            return n_count < p_study->GetSubOpCount(true) ? n_count : -1;
        ++n_count;
    }
    return -1;
}

// Detaches the node from all its parents, one edge at a time. The parents are gathered first
// because each detachment changes the edges the iterator walks. After each step the node is looked
// up again by id and compared with the old pointer; the loop stops once it is gone or a detachment
// fails. A node without parents is left as it is.
void UMeasWizardDataTools::DeleteCustomOp(int32_t n_id, bool b_delete)
{
    UMeasDAG* p_dag = Defs()->GetDAG();
    UPersistDAGData* p_node = p_dag != nullptr ? p_dag->SearchNode(n_id) : nullptr;
    if (p_node == nullptr)
        return;
    std::vector<UPersistDAGData*> vec_parents;
    UPersistDAGData::ParentIterator it(p_node);
    while (it.Next())
        if (it.Current() != nullptr)
            vec_parents.push_back(it.Current());
    // The node goes with its last edge: nothing may touch it afterwards.
    for (UPersistDAGData* p_parent : vec_parents)
        if (!p_dag->DetachNode(p_node, p_parent, b_delete) || p_dag->SearchNodeInMemory(n_id) != p_node)
            break;
}

// Operations and items are nodes of the same graph, found by id alone, so the same detaching
// serves both.
void UMeasWizardDataTools::DeleteCustomItem(int32_t n_id) { DeleteCustomOp(n_id, true); }

// Takes the given items out of the operations of a region. Measure operations lose just the
// matching results and remain, even if no result is left. A custom calculation operation whose
// item is in the set goes altogether.
void UMeasWizardDataTools::RemoveResultsForOps(const std::set<int32_t>& set_items, MEAS_PACK_TYPE e_region)
{
    std::vector<int32_t> vec_calc_ops;
    std::vector<UBaseMeasOpDef*> vec_ops;
    UMeasOpIterator it(e_region, 0);
    while (it.Next())
        if (it.Current() != nullptr)
            vec_ops.push_back(it.Current());
    for (UBaseMeasOpDef* p_op : vec_ops)
    {
        if (p_op->IsMeasOp())
        {
            // The ids are noted before anything is removed, so the walk over the results is over
            // when the list changes.
            std::vector<int32_t> vec_remove;
            for (const UBaseMeasItemDefEx* p_item : Graph::ResultItems(p_op))
                if (p_item != nullptr && set_items.count(p_item->GetNodeId()) != 0)
                    vec_remove.push_back(p_item->GetNodeId());
            for (int32_t n_item : vec_remove)
                static_cast<UMeasOpDef*>(p_op)->RemoveResult(n_item);
        }
        else if (p_op->IsCalcOp() && p_op->IsCustomOp())
        {
            const UCalcItemDefEx* p_calc = static_cast<UCalcOpDef*>(p_op)->GetCalcItemDef();
            // An operation without a calculation item has nothing to compute and is removed too,
            // whatever the set contains.
            if (p_calc == nullptr || set_items.count(p_calc->GetNodeId()) != 0)
                vec_calc_ops.push_back(p_op->GetNodeId());
        }
    }
    // Deletion waits until the loop is done, because the list being walked holds plain pointers
    // that a deletion could leave dangling.
    for (int32_t n_op : vec_calc_ops)
        DeleteCustomOp(n_op, true);
}

// Has no effect on anything but a custom calculation operation.
void UMeasWizardDataTools::RemoveSubOpForCustomOp(int32_t n_op_id)
{
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op_id);
    if (p_op == nullptr || !p_op->IsCustomOp() || !p_op->IsCalcOp())
        return;
    // Only the sub-operations go: the calculation item is a child too, and
    // the operation is nothing without it.
    auto* p_calc_op = static_cast<UMeasCompositeOpDef*>(p_op);
    for (UBaseMeasOpDef* p_sub : Graph::SubOps(p_calc_op, kEveryPosition, true))
        p_calc_op->Remove(p_sub->GetNodeId(), true);
}

// Takes the operation out of every custom pack study that holds it. The studies are listed first,
// as the search walks the same sub-operations that the removal changes.
void UMeasWizardDataTools::RemoveOpFromPack(int32_t n_op_id)
{
    std::vector<int32_t> vec_studies;
    GetRelativeStudys(n_op_id, vec_studies);
    for (int32_t n_study : vec_studies)
    {
        UMeasStudyDefEx* study = Defs()->GetStudyDef(n_study);
        ZUF_ASSERT(study);
        if (study == nullptr)
            continue;
        // The default goes first; otherwise the study would keep naming as its default an
        // operation it no longer holds.
        if (study->GetDefaultId() == n_op_id)
            study->RemoveDefaultInfo();
        study->Remove(n_op_id, true);
    }
}

// Custom and calculation operations are attached as they are. A plain measure operation is wrapped
// in a new pseudo operation, so that the calculation can show its own choice of results and ruler
// without changing the shared definition. Other kinds are ignored, and failures are silent: the
// caller sees them only by the missing child.
void UMeasWizardDataTools::InsertSubOp2CalcOp(UBaseMeasOpDef* p_sub_op, UCalcOpDef* p_calc_op)
{
    if (p_sub_op == nullptr || p_calc_op == nullptr)
        return;
    if (p_sub_op->IsCustomOp() || p_sub_op->IsCalcOp())
    {
        p_calc_op->AddChild(p_sub_op);
        p_calc_op->DisableAllIterators();
        return;
    }
    if (!p_sub_op->IsMeasOp())
        return;
    // A pseudo operation is unwrapped so that the new one refers to the real operation instead of
    // forming a chain of wrappers. If it has no context, it serves as the context itself.
    UBaseMeasOpDef* p_context = p_sub_op;
    if (p_sub_op->IsPseudoOp())
        if (UBaseMeasOpDef* p_wrapped = static_cast<UMeasPseudoOpDef*>(p_sub_op)->GetContext())
            p_context = p_wrapped;
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_PSEUDO_OP) : -1;
    // Nothing has been allocated yet, so a plain return is enough when no id is available.
    if (n_id < 0)
        return;
    auto* p_pseudo = new UMeasPseudoOpDefCustom(n_id, p_context);
    p_ids->Exclude(UMeasIdGenerator::ID_NS_PSEUDO_OP, n_id);
    UCalcItemDefEx* p_calc_item = p_calc_op->GetCalcItemDef();
    ZUF_ASSERT_MSG(p_calc_item != nullptr, "calc_op->GetCalcItemDef()");
    // The results are read from the operation passed in, not from the unwrapped context, so a
    // pseudo operation contributes its own result list.
    UMeasOpDef::OpResult it(p_sub_op);
    while (it.Next())
    {
        UBaseMeasItemDefEx* p_item = it.CurrTarget();
        // Only results the formula rests on are kept. If the operation yields a length and an area
        // and the formula uses the area, the length is dropped. Without a calculation item nothing
        // matches and the pseudo operation stays without results.
        if (p_item == nullptr || !IsItemReferedByCalcItem(p_item->GetNodeId(), p_calc_item))
            continue;
        // A result of this output type is still inserted, since the formula needs its value, but
        // with both flags off.
        const bool b_shown = it.CurrentType() != kHideResultsType;
        p_pseudo->InsertResult(p_item, {p_item->GetNodeId(), it.CurrentType(), b_shown, b_shown}, -1);
    }
    if (UMeasDefFacade::IsSpectrumOp(p_pseudo))
    {
        int32_t n_ruler = p_pseudo->GetRulerType();
        // A ruler that leaves the method open is narrowed to the first concrete one in its list;
        // with an empty list it stays as it is.
        if (IsMethodSelectableRuler(n_ruler))
        {
            const std::vector<RULER_TYPE> vec_concrete = URulerLib::GetConerectListOfAbstract(n_ruler);
            if (!vec_concrete.empty())
                n_ruler = vec_concrete.front();
        }
        p_pseudo->SetRulerType(n_ruler);
        // Tested after the narrowing. Ruler 66 is itself among the selectable ones, so this branch
        // is reached when 66 is the first concrete ruler or when its own list is empty. Parameter
        // 10 then gets 34 instead of the ruler itself, and the choice of method is switched off.
        if (n_ruler == kSpectrumRulerWithFixedDefault)
        {
            p_pseudo->setParameter(10, kFixedDefaultRuler);
            p_pseudo->SetCanSelectMeasMethod(false);
        }
        else
            p_pseudo->setParameter(10, n_ruler);
    }
    // If the manager refuses the node, it still belongs to this function and must be freed here.
    // Once accepted it must not be deleted directly.
    if (!Defs()->AddOpItem(p_pseudo))
    {
        delete p_pseudo;
        return;
    }
    // The pseudo operation takes the region of the calculation that holds it, which need not be
    // that of the measure operation it wraps.
    p_pseudo->setParameter(1, p_calc_op->getParameter(1));
    p_calc_op->AddChild(p_pseudo);
    p_calc_op->DisableAllIterators();
}

// Both items must be non-null. Node ids are not compared, as the two are different nodes by
// design. The order of the variables matters: the same variables in another order count as a
// change.
bool UMeasWizardDataTools::CalcItemsInfoChanged(UCalcItemDefEx* p_a, UCalcItemDefEx* p_b)
{
    // Equal variable counts are established here, which lets the loop below use one index for both
    // items.
    if (std::strcmp(p_a->GetCaption(), p_b->GetCaption()) != 0 || p_a->GetUnit() != p_b->GetUnit() ||
        LimitsDiffer(p_a->GetHighLimit(), p_b->GetHighLimit()) || LimitsDiffer(p_a->GetLowLimit(), p_b->GetLowLimit()) ||
        p_a->GetVariableCount() != p_b->GetVariableCount())
        return true;
    const UFormulaDefEx* p_fa = p_a->GetFormulaDef();
    const UFormulaDefEx* p_fb = p_b->GetFormulaDef();
    // A missing formula is treated like an empty one, so an item without a formula equals one
    // whose text is empty.
    if (std::strcmp(p_fa != nullptr ? p_fa->GetFormulaStr() : "", p_fb != nullptr ? p_fb->GetFormulaStr() : "") != 0)
        return true;
    for (int32_t i = 0; i < p_a->GetVariableCount(); ++i)
    {
        const UCalcItemDefEx::Variable va = p_a->GetVariableByIndex(i);
        const UCalcItemDefEx::Variable vb = p_b->GetVariableByIndex(i);
        if (va.GetId() != vb.GetId() || va.GetUnit() != vb.GetUnit() || LimitsDiffer(va.GetHighLimit(), vb.GetHighLimit()) ||
            LimitsDiffer(va.GetLowLimit(), vb.GetLowLimit()))
            return true;
    }
    return false;
}

// Compares the caption and the sequence of sub-operations; moving a sub-operation to another place
// counts as a change.
bool UMeasWizardDataTools::CalcOpsInfoChanged(UCalcOpDef* p_a, UCalcOpDef* p_b)
{
    if (std::strcmp(p_a->GetCaption(), p_b->GetCaption()) != 0 || p_a->GetSubOpCount(true) != p_b->GetSubOpCount(true))
        return true;
    const std::vector<UBaseMeasOpDef*> vec_a = Graph::SubOps(p_a, kAllButPlaceHolders, false);
    const std::vector<UBaseMeasOpDef*> vec_b = Graph::SubOps(p_b, kAllButPlaceHolders, false);
    if (vec_a.size() != vec_b.size())
        return true;
    // Each insertion creates a pseudo operation with a new id, so two calculations with the same
    // content would differ by node id. Comparing the wrapped operation's id avoids that.
    auto key = [](const UBaseMeasOpDef* p) { return p->IsPseudoOp() ? p->GetContextId() : p->GetNodeId(); };
    for (size_t i = 0; i < vec_a.size(); ++i)
        if (key(vec_a[i]) != key(vec_b[i]))
            return true;
    return false;
}

// Refills the target from the source but keeps the target node, so its id and its parents stay
// valid. A target that is not of the custom item class is left unchanged without notice.
void UMeasWizardDataTools::UpdateCalcItem(UCalcItemDefEx* p_target, UCalcItemDefEx* p_source)
{
    auto* p_custom = dynamic_cast<UCalcItemDefCustomEx*>(p_target);
    if (p_custom == nullptr)
        return;
    p_custom->SetFormulaDef(p_source->GetFormulaDef());
    // Old children and variables must go before the new ones are appended: the HasChild test below
    // would otherwise skip an item that the former formula used as well.
    p_custom->RemoveAllChilds(true);
    p_custom->ClearVariable();
    for (int32_t i = 0; i < p_source->GetVariableCount(); ++i)
    {
        const UMeasDefStructApp::FormulaRefItem ref = p_source->GetRefItemByIndex(i);
        UBaseMeasItemDefEx* p_item = Graph::FindItem(ref.nItemId);
        ZUF_ASSERT(p_item);
        if (p_item == nullptr || p_custom->HasChild(ref.nItemId))
            continue;
        p_custom->AppendVariable(ref, p_item);
    }
    p_custom->SetCaption(p_source->GetCaption());
    CopyParameters(p_custom, p_source);
}

// Empties the target of sub-operations and fills it again from the source. The target's
// calculation item must already carry the new formula, because the insertion uses it to choose the
// results of each pseudo operation.
void UMeasWizardDataTools::UpdateCalcOp(UCalcOpDef* p_target, UCalcOpDef* p_source)
{
    RemoveSubOpForCustomOp(p_target->GetNodeId());
    for (UBaseMeasOpDef* sub_op : Graph::SubOps(p_source, kAllButPlaceHolders, false))
    {
        ZUF_ASSERT(sub_op);
        UBaseMeasOpDef* p_op = sub_op;
        // The source's pseudo operations are not shared. Each is traced back to the operation it
        // wraps, and the insertion then builds a new one that belongs to the target.
        if (p_op->IsPseudoOp())
        {
            UBaseMeasOpDef* context = Defs()->GetOpItemById(p_op->GetContextId());
            ZUF_ASSERT(context);
            if (context == nullptr)
                continue;
            p_op = context;
        }
        InsertSubOp2CalcOp(p_op, p_target);
    }
    p_target->SetCaption(p_source->GetCaption());
    // Unlike the item update, this only overwrites: a parameter that the target has and the source
    // lacks keeps its value.
    for (int32_t n_param = 1; n_param <= 22; ++n_param)
        if (p_source->HasParameter(n_param))
            p_target->setParameter(n_param, p_source->getParameter(n_param));
}

// Brings the content of one custom calculation operation into another while the target keeps its
// id. False covers both unusable operations and two that already agree, so it can't be read as an
// error alone. The source operation stays in the graph; disposing of it is up to the caller.
bool UMeasWizardDataTools::ModifyCustomCalc(int32_t n_target_op_id, int32_t n_source_op_id)
{
    UBaseMeasOpDef* tmp_calc_op = Defs()->GetOpItemById(n_target_op_id);
    UBaseMeasOpDef* tmp_content_op = Defs()->GetOpItemById(n_source_op_id);
    ZUF_ASSERT(tmp_calc_op && tmp_calc_op->IsCustomOp() && tmp_calc_op->IsCalcOp());
    ZUF_ASSERT(tmp_content_op && tmp_content_op->IsCustomOp() && tmp_content_op->IsCalcOp());
    if (tmp_calc_op == nullptr || !tmp_calc_op->IsCustomOp() || !tmp_calc_op->IsCalcOp() || tmp_content_op == nullptr ||
        !tmp_content_op->IsCustomOp() || !tmp_content_op->IsCalcOp())
        return false;
    auto* p_a_op = static_cast<UCalcOpDef*>(tmp_calc_op);
    auto* p_b_op = static_cast<UCalcOpDef*>(tmp_content_op);
    UCalcItemDefEx* p_a = p_a_op->GetCalcItemDef();
    UCalcItemDefEx* p_b = p_b_op->GetCalcItemDef();
    if (p_a == nullptr || p_b == nullptr)
        return false;
    // Without a difference nothing is touched, which spares the target from having its pseudo
    // operations replaced by equal ones under new ids.
    if (!CalcItemsInfoChanged(p_a, p_b) && !CalcOpsInfoChanged(p_a_op, p_b_op))
        return false;
    // The item comes first: filling the sub-operations reads the target's formula, and with the
    // old one the pseudo operations would receive the wrong results.
    UpdateCalcItem(p_a, p_b);
    UpdateCalcOp(p_a_op, p_b_op);
    return true;
}
