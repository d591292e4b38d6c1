/*
 * Enumerates the definition graph for callers that want packages, operations or items one at a
 * time. MeasWalkGraph flattens the graph into a list with each node once, and the operation and
 * item iterators filter that list in their constructors, so their Next only steps through stored
 * pointers. The package iterator works differently: it stores ids and resolves and filters them in
 * Next. Each iterator starts before its first element, so Next must return true before Current is
 * used.
 */
#include "UMeasDefIterators.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDAGRootNodeIterator.h"
#include "UMeasCodes.h"
#include "UMeasConfig.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"

#include <unordered_set>

void MeasWalkGraph(std::vector<UMeasDAGNode*>& vec_nodes)
{
    UMeasDAG* p_dag = UMeasDefManagerEx::GetInstance()->GetDAG();
    if (p_dag == nullptr)
        return;
    std::unordered_set<UPersistDAGData*> seen;
    std::vector<UPersistDAGData*> stack;
    {
        std::vector<UPersistDAGData*> roots;
        UDAGRootNodeIterator it(p_dag);
        while (it.Next())
            roots.push_back(it.Current());
        // The roots go in reversed because the stack hands back the last one pushed. With roots A
        // and B, where A has children C and D, the stack starts as B, A. Popping A pushes D and
        // then C, which gives the order A, C, D, B.
        stack.assign(roots.rbegin(), roots.rend());
    }
    // An explicit stack: a deep or shared graph never deepens the call stack.
    while (!stack.empty())
    {
        UPersistDAGData* p_node = stack.back();
        stack.pop_back();
        // A node shared by several parents can be on the stack more than once. Testing on the pop
        // keeps it at its first place in the depth-first order, and it also ends the walk if the
        // graph has a cycle.
        if (!seen.insert(p_node).second)
            continue;
        // A node of another class is left out of the result, but its children are still walked.
        if (auto* p_def = dynamic_cast<UMeasDAGNode*>(p_node))
            vec_nodes.push_back(p_def);
        for (int32_t i = p_node->GetChildsNum() - 1; i >= 0; --i)
        {
            if (UPersistDAGData* p_child = p_node->GetChildData(i))
                stack.push_back(p_child);
        }
    }
}

// ---- packages ----------------------------------------------------------------

UMeasPackIterator::UMeasPackIterator(const UGUID& exam_mode, int32_t n_filter, bool b_show_hidden)
    : m_nFilter(n_filter), m_bShowHidden(b_show_hidden)
{
    for (const UMeasPackToExam& entry : UMeasDefManagerEx::GetInstance()->GetPackToExamList())
    {
        if (entry.examMode == exam_mode)
            m_vecEntry.push_back({entry.nPackId, entry.bDefault});
    }
}

UMeasPackIterator::UMeasPackIterator(int32_t n_filter, bool b_show_hidden)
    : m_nFilter(n_filter), m_bShowHidden(b_show_hidden)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    if (UMeasDAG* p_dag = p_manager->GetDAG())
    {
        UDAGRootNodeIterator it(p_dag);
        while (it.Next())
        {
            if (dynamic_cast<UMeasPackDefEx*>(it.Current()) != nullptr)
                m_vecEntry.push_back({it.Current()->GetNodeId(), false});
        }
    }
    for (int32_t n_id = UMeasDefManagerEx::s_nSpecialPackFirst; n_id <= UMeasDefManagerEx::s_nSpecialPackLast; ++n_id)
        m_vecEntry.push_back({n_id, false});
}

bool UMeasPackIterator::Keep(UMeasPackDefEx* p_pack) const
{
    const bool b_general = p_pack->GetAppRegion() == MEAS_PACK_BASIC;
    // Within a pair the bits are alternatives, and the two pairs must both agree. Filter 5 (1 + 4)
    // keeps standard packages outside the general region, while filter 3 lets both regions
    // through.
    if ((m_nFilter & (FILTER_NOT_GENERAL | FILTER_GENERAL)) != 0 &&
        !(((m_nFilter & FILTER_NOT_GENERAL) != 0 && !b_general) || ((m_nFilter & FILTER_GENERAL) != 0 && b_general)))
        return false;
    const bool b_custom = p_pack->IsCustom();
    if ((m_nFilter & (FILTER_STANDARD | FILTER_CUSTOM)) != 0 &&
        !(((m_nFilter & FILTER_STANDARD) != 0 && !b_custom) || ((m_nFilter & FILTER_CUSTOM) != 0 && b_custom)))
        return false;
    if (m_bShowHidden)
        return true;
    if (p_pack->GetNodeId() == UMeasDefManagerEx::s_nCustomTopPackId ||
        p_pack->GetNodeId() == UMeasDefManagerEx::s_nSpecialPackFirst)
        return false;
    if (p_pack->IsIMT() && !UMeasConfig::Instance()->IsPackAvailable("IMT"))
        return false;
    return UMeasOptionManager::GetInstance()->IsAppRegionUsable(p_pack->GetAppRegion());
}

bool UMeasPackIterator::Next()
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    while (++m_nIndex < static_cast<int32_t>(m_vecEntry.size()))
    {
        // The id is resolved only now, so an assignment whose package does not exist is passed
        // over without ending the walk.
        UMeasPackDefEx* p_pack = p_manager->GetPackDef(m_vecEntry[m_nIndex].nPackId);
        if (p_pack != nullptr && Keep(p_pack))
        {
            m_pCurrent = p_pack;
            return true;
        }
    }
    m_pCurrent = nullptr;
    return false;
}

bool UMeasPackIterator::IsDefault() const
{
    // The null test also guards the index, which is -1 before the first Next and past the list
    // after the last.
    return m_pCurrent != nullptr && m_vecEntry[m_nIndex].bDefault;
}

// ---- operations and items ----------------------------------------------------

UMeasOpIterator::UMeasOpIterator(int32_t n_region, int32_t n_kind)
{
    std::vector<UMeasDAGNode*> nodes;
    MeasWalkGraph(nodes);
    for (UMeasDAGNode* p_node : nodes)
    {
        auto* p_op = dynamic_cast<UBaseMeasOpDef*>(p_node);
        if (p_op == nullptr || p_op->IsStudyOp())
            continue;
        if (n_region != -1 && !p_op->HasAppRegion(n_region))
            continue;
        // One shared bit is enough: kind 6 accepts measure (2) and calculation (4) operations
        // alike.
        if (n_kind != 0 && (p_op->GetOpType() & n_kind) == 0)
            continue;
        m_vecOp.push_back(p_op);
    }
}

bool UMeasOpIterator::Next()
{
    // The pointers were collected at construction, so nodes must not be destroyed while the walk
    // is in use, and operations added since do not appear.
    m_pCurrent = m_nNext < m_vecOp.size() ? m_vecOp[m_nNext++] : nullptr;
    return m_pCurrent != nullptr;
}

UMeasItemIterator::UMeasItemIterator(int32_t n_region, int32_t n_kind)
{
    std::vector<UMeasDAGNode*> nodes;
    MeasWalkGraph(nodes);
    for (UMeasDAGNode* p_node : nodes)
    {
        auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p_node);
        if (p_item == nullptr)
            continue;
        if (n_region != -1 && !p_item->HasAppRegion(n_region))
            continue;
        if (n_kind != 0 && (p_item->GetType() & n_kind) == 0)
            continue;
        m_vecItem.push_back(p_item);
    }
}

bool UMeasItemIterator::Next()
{
    m_pCurrent = m_nNext < m_vecItem.size() ? m_vecItem[m_nNext++] : nullptr;
    return m_pCurrent != nullptr;
}
