/*
 * Ties a panel to the study it edits, and removes operations and measurement items together with
 * the references held to them. InitialStudy and InitialStdStudy look up the studies for the
 * panel's view, and the first makes one when the package has none. DeleteOp runs DeleteItem on the
 * calculation items gathered for the op, then clears report and study references and detaches the
 * op. Both deletions record item ids in m_vecDeletedItem, and DeletedMeasItemMethod deletes the
 * database rows of those ids, so it has to run after them.
 */
#include "UMeasPresetAppPanelController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDAGDataAccessor.h"
#include "UDBSession.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UPresetDefGraphTools.h"
#include "UPresetModelUtil.h"
#include "UQueryExpression.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// The region of a study made for a package that has none.
constexpr int32_t kNewStudyRegion = 18;

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

bool Has(int32_t n_type, int32_t n_bits) { return (n_type & n_bits) == n_bits; }

// The op types of node types, for nodes that are not loaded.
int32_t OpTypeOfNodeType(int32_t n_node_type)
{
    // Anything not listed, including the -1 that NodeTypeOf gives for an unknown node, yields 0
    // and so fails each bit test made on the result.
    switch (n_node_type)
    {
    case MEAS_NODE_MEAS_OP_STD: return UBaseMeasOpDef::OP_MEAS;
    case MEAS_NODE_PSEUDO_OP_STD: return UBaseMeasOpDef::OP_MEAS | UBaseMeasOpDef::OP_PSEUDO;
    case MEAS_NODE_PSEUDO_OP_CUSTOM: return UBaseMeasOpDef::OP_MEAS | UBaseMeasOpDef::OP_PSEUDO | UBaseMeasOpDef::OP_CUSTOM;
    case MEAS_NODE_MEAS_OP_CUSTOM: return UBaseMeasOpDef::OP_MEAS | UBaseMeasOpDef::OP_CUSTOM;
    case MEAS_NODE_STUDY_CUSTOM: return UBaseMeasOpDef::OP_STUDY | UBaseMeasOpDef::OP_CUSTOM;
    default: return 0;
    }
}
} // namespace

void UMeasPresetAppPanelController::InitialStudy(int32_t n_pack_id)
{
    m_nPackage = n_pack_id;
    UMeasPackDefEx* p_pack = Defs()->GetPackDef(n_pack_id);
    if (p_pack == nullptr)
        return;
    if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(LookupView()))
    {
        m_nTopStudy = p_study->GetNodeId();
        // A custom study takes over the package's current caption, so a renamed package and its
        // study stay in step; any other study keeps its own.
        if (p_study->GetNodeType() == MEAS_NODE_STUDY_CUSTOM)
            p_study->SetCaption(p_pack->GetUnTransCaption());
        return;
    }
    UMeasIdGenerator* p_ids = Defs()->GetIdGenerator();
    const int32_t n_id = p_ids != nullptr ? p_ids->Generate(UMeasIdGenerator::ID_NS_STUDY) : -1;
    if (n_id < 0)
        return;
    if (Defs()->GetStudyDef(n_id) != nullptr)
        UException::Assert("UMeasDefManagerEx::GetInstance()->GetStudyDef(id) == NULL", "", __FILE__, __LINE__);
    auto* p_study = new UMeasStudyDefExCustom(n_id, kNewStudyRegion, p_pack->GetUnTransCaption(), -1);
    Defs()->GetDAG()->AttachNode(p_study);
    // The study serves the view it is looked up for: a panel that has no
    // view yet reads as B, so the study is made for B too.
    p_pack->SetStudy4Image(LookupView(), p_study);
    m_nTopStudy = n_id;
}

void UMeasPresetAppPanelController::InitialStdStudy(int32_t n_std_pack_id)
{
    m_nStdPackId = n_std_pack_id;
    if (UMeasPackDefEx* p_pack = Defs()->GetPackDef(n_std_pack_id))
        if (UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(LookupView()))
            m_nStdStudyId = p_study->GetNodeId();
}

bool UMeasPresetAppPanelController::IsItemDeletable(int32_t n_id)
{
    if (const UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_id))
        return (p_op->IsMeasOp() || p_op->IsCalcOp()) && p_op->IsCustomOp();
    if (const UBaseMeasItemDefEx* p_item = Defs()->GetItemById(n_id))
        return p_item->IsCalcItem() && p_item->IsCustom();
    return false;
}

bool UMeasPresetAppPanelController::IsItemSeletable(int32_t n_id) { return Defs()->GetOpItemById(n_id) != nullptr; }

void UMeasPresetAppPanelController::FilterResultItems(std::vector<int32_t>& vec_ids)
{
    // Ids that resolve to an item are erased; the rest, unknown ids included, stay in their order.
    std::erase_if(vec_ids, [](int32_t n_id) { return Defs()->GetItemById(n_id) != nullptr; });
}

UDBSession* UMeasPresetAppPanelController::PresetSession()
{
    return UPresetModelUtil::Pointer<UDBSession>(UPresetModelUtil::Send(s_nPresetServiceId, s_nMsgGetSession, 0, 0LL));
}

// Joins the parents stored in the database with those in the loaded graph, since either may know a
// parent the other lacks. Stored rows 5 and 9 with loaded parents 9 and 12 give 5, 9, 12. Without
// a session only the loaded graph answers.
std::vector<int32_t> UMeasPresetAppPanelController::ParentIds(int32_t n_id, UDBSession* p_session)
{
    std::vector<int32_t> vec_ids;
    if (p_session != nullptr)
    {
        // The id is a number of the graph: it reaches the text as a literal.
        const std::string str_sql = "SELECT ParentId FROM MeasDAG WHERE ChildId = " + std::to_string(n_id);
        auto collect = [](void* p_context, int n_columns, char** values, char**) -> int {
            if (n_columns > 0 && values[0] != nullptr)
            {
                const long n_parent = std::strtol(values[0], nullptr, 10);
                if (n_parent > 0)
                    static_cast<std::vector<int32_t>*>(p_context)->push_back(static_cast<int32_t>(n_parent));
            }
            return 0;
        };
        p_session->ExecDML(str_sql.c_str(), collect, &vec_ids);
    }
    if (UPersistDAGData* p_node = Defs()->GetDAG() != nullptr ? Defs()->GetDAG()->SearchNodeInMemory(n_id) : nullptr)
    {
        UPersistDAGData::ParentIterator it(p_node);
        while (it.Next())
            if (const UPersistDAGData* p_parent = it.Current())
                if (std::find(vec_ids.begin(), vec_ids.end(), p_parent->GetNodeId()) == vec_ids.end())
                    vec_ids.push_back(p_parent->GetNodeId());
    }
    return vec_ids;
}

int32_t UMeasPresetAppPanelController::NodeTypeOf(int32_t n_id)
{
    UMeasDAG* p_dag = Defs()->GetDAG();
    if (p_dag == nullptr)
        return -1;
    // A loaded node answers for itself; the accessor is asked only for nodes that are not in
    // memory.
    if (const UPersistDAGData* p_node = p_dag->SearchNodeInMemory(n_id))
        return p_node->GetNodeType();
    UDAGDataAccessor* p_accessor = p_dag->GetAcessor();
    return p_accessor != nullptr ? p_accessor->GetDAGNodeType(n_id) : -1;
}

void UMeasPresetAppPanelController::RemoveFromReportStudy(int32_t n_parent_id, int32_t n_item_id)
{
    auto* p_study = dynamic_cast<UMeasRptStudyDefCustom*>(Defs()->GetReportStudyDef(n_parent_id));
    if (p_study == nullptr)
        return;
    p_study->RemoveSubItem(n_item_id);
    p_study->SetDataChanged(false);
    p_study->SetChanged(false);
}

void UMeasPresetAppPanelController::DeleteItem(int32_t n_item_id)
{
    UDBSession* p_session = PresetSession();
    for (int32_t n_parent : ParentIds(n_item_id, p_session))
    {
        // The custom top package is dealt with after the loop, by detaching the item from it.
        if (n_parent == UMeasDefManagerEx::s_nCustomTopPackId)
            continue;
        const int32_t n_type = NodeTypeOf(n_parent);
        const int32_t n_op_type = OpTypeOfNodeType(n_type);
        // Standard measurement ops carry OP_MEAS alone and keep their results; a pseudo op,
        // standard or custom, and a custom measurement op pass the test and lose this item. The
        // type comes from the node type, so a parent need not be loaded to be judged.
        if ((n_op_type & UBaseMeasOpDef::OP_MEAS) != 0 &&
            (n_op_type & (UBaseMeasOpDef::OP_CUSTOM | UBaseMeasOpDef::OP_PSEUDO)) != 0)
        {
            if (auto* p_op = dynamic_cast<UMeasOpDef*>(Defs()->GetOpItemById(n_parent)))
                p_op->RemoveResult(n_item_id);
        }
        else if (n_type == MEAS_NODE_RPT_STUDY_CUSTOM)
            RemoveFromReportStudy(n_parent, n_item_id);
    }
    UMeasPackDefEx* p_top = Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
    UPersistDAGData* p_item = Defs()->GetItemById(n_item_id);
    if (p_top != nullptr && p_item != nullptr && p_top->HasChild(n_item_id))
        Defs()->GetDAG()->DetachNode(p_item, p_top, true);
    // Recorded even when the item had no parent to leave, so that DeletedMeasItemMethod still
    // clears its rows.
    m_vecDeletedItem.push_back(n_item_id);
}

void UMeasPresetAppPanelController::GetCalcItemSetByOpId(std::set<int32_t>& set_calc, int32_t n_op_id)
{
    UBaseMeasOpDef* pCurOp = Defs()->GetOpItemById(n_op_id);
    ZUF_ASSERT(pCurOp);
    // Only measurement ops are searched; for other ops the set is left as it was, and DeleteOp
    // goes straight on to the op's items.
    if (pCurOp == nullptr || !pCurOp->IsMeasOp())
        return;
    RefMap map_ref;
    GetCalcItemSetsToRefItems(map_ref);
    CollectCalcOfResults(pCurOp, map_ref, set_calc);
}

// Collecting has side effects: each item taken is also recorded in m_vecDeletedItem, and a
// measurement op adds the panel's other views to m_vecRefreshView. Call it only for an op that is
// being deleted.
void UMeasPresetAppPanelController::GetItemsbyOpId(std::vector<UBaseMeasItemDefEx*>& vec_items, int32_t n_op_id)
{
    UBaseMeasOpDef* pCurOp = Defs()->GetOpItemById(n_op_id);
    ZUF_ASSERT(pCurOp);
    if (pCurOp == nullptr)
        return;
    auto take = [&](UBaseMeasItemDefEx* p_item) {
        if (p_item == nullptr)
            return;
        vec_items.push_back(p_item);
        m_vecDeletedItem.push_back(p_item->GetNodeId());
    };
    auto take_results = [&](UBaseMeasOpDef* p_op) {
        for (UBaseMeasItemDefEx* p_item : UPresetDefGraphTools::ResultItems(p_op))
            take(p_item);
    };
    if (pCurOp->IsMeasOp())
    {
        take_results(pCurOp);
        for (MEAS_VIEW_TYPE e_view : m_sViewType)
            if (e_view != LookupView())
                m_vecRefreshView.push_back(e_view);
        return;
    }
    if (!pCurOp->IsCalcOp())
        return;
    // A calc op gives its own item children first, then the results of the measurement ops below
    // it. An item reached both ways is listed twice, as nothing here filters repeats.
    for (UBaseMeasItemDefEx* p_item : UPresetDefGraphTools::ItemChildren(pCurOp))
        take(p_item);
    for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(static_cast<UMeasCompositeOpDef*>(pCurOp), 47, true))
        if (p_sub->IsMeasOp())
            take_results(p_sub);
}

void UMeasPresetAppPanelController::RemoveReportRefToItems(const std::vector<UBaseMeasItemDefEx*>& vec_items,
                                                           UDBSession* p_session)
{
    for (const UBaseMeasItemDefEx* p_item : vec_items)
    {
        const int32_t n_item_id = p_item->GetNodeId();
        // Only custom report studies are touched; the check goes through NodeTypeOf, so a study
        // that is not loaded is recognised too.
        for (int32_t n_parent : ParentIds(n_item_id, p_session))
            if (NodeTypeOf(n_parent) == MEAS_NODE_RPT_STUDY_CUSTOM)
                RemoveFromReportStudy(n_parent, n_item_id);
    }
}

void UMeasPresetAppPanelController::RemoveRefToOP(int32_t n_op_id, UDBSession* p_session)
{
    for (int32_t n_parent : ParentIds(n_op_id, p_session))
    {
        if (n_parent == UMeasDefManagerEx::s_nCustomTopPackId)
            continue;
        UBaseMeasOpDef* p_parent = Defs()->GetOpItemById(n_parent);
        // The cast below relies on this test, which demands both the study and the custom bit;
        // standard studies keep their reference.
        if (p_parent != nullptr && Has(p_parent->GetOpType(), UBaseMeasOpDef::OP_STUDY | UBaseMeasOpDef::OP_CUSTOM))
            static_cast<UMeasCompositeOpDef*>(p_parent)->Remove(n_op_id, true);
    }
}

void UMeasPresetAppPanelController::DeleteOp(int32_t n_op_id)
{
    // Calculation items go first, while the op is still in the graph with its results to trace
    // them from. The op's own items and parents are read next, and detaching the op comes after
    // that.
    std::set<int32_t> set_calc;
    GetCalcItemSetByOpId(set_calc, n_op_id);
    for (int32_t n_calc : set_calc)
        DeleteItem(n_calc);
    std::vector<UBaseMeasItemDefEx*> vec_items;
    GetItemsbyOpId(vec_items, n_op_id);
    UDBSession* pPersetDBSession = PresetSession();
    ZUF_ASSERT(pPersetDBSession);
    RemoveReportRefToItems(vec_items, pPersetDBSession);
    RemoveRefToOP(n_op_id, pPersetDBSession);
    UMeasPackDefEx* p_top = Defs()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
    UBaseMeasOpDef* pCurOp = Defs()->GetOpItemById(n_op_id);
    ZUF_ASSERT(pCurOp);
    if (p_top != nullptr && pCurOp != nullptr && p_top->HasChild(n_op_id))
        Defs()->GetDAG()->DetachNode(pCurOp, p_top, true);
    UMeasDependentGraphManager::GetInstance()->Reset();
}

// With nothing recorded the session is not even requested; without a session nothing is deleted
// and the ids stay recorded.
void UMeasPresetAppPanelController::DeletedMeasItemMethod()
{
    if (m_vecDeletedItem.empty())
        return;
    UDBSession* p_session = PresetSession();
    if (p_session == nullptr)
        return;
    for (const char* sz_table : {"MeasItemMethod", "CustomMeasInfo"})
        for (int32_t n_id : m_vecDeletedItem)
        {
            // Each id needs a fresh condition: adding to a shared one would ask for MeasId 5 and
            // MeasId 8 at once, which no row satisfies. An id recorded twice just matches no rows
            // the second time.
            UQueryExpression condition;
            condition.And(UQueryExpression::EqualExp("MeasId", n_id));
            p_session->Delete(sz_table, &condition);
        }
}
