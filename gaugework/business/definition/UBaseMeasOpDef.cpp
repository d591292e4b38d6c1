#include "UBaseMeasOpDef.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefEdges.h"
#include "UMeasIdGenerator.h"
#include "UPersistDAG.h"

bool MeasCustomCaption(const char* sz_caption, std::string& str_out)
{
    if (sz_caption == nullptr || *sz_caption == '\0')
        return false;
    str_out = sz_caption;
    if (str_out.back() != '*')
        str_out += '*';
    return true;
}

namespace
{
// The op type bits of a node type, 0 for a node type of no op. The node
// type is what the definition graph makes an op from, so a node with bits
// here is an op.
int32_t OpTypeOfNodeType(int32_t n_node_type)
{
    using Op = UBaseMeasOpDef;
    switch (n_node_type)
    {
    case MEAS_NODE_MEAS_OP_STD: return Op::OP_MEAS;
    case MEAS_NODE_MEAS_OP_CUSTOM: return Op::OP_MEAS | Op::OP_CUSTOM;
    case MEAS_NODE_CALC_OP_STD:
    case MEAS_NODE_EFW_CALC_OP_STD: return Op::OP_CALC;
    case MEAS_NODE_CALC_OP_CUSTOM: return Op::OP_CALC | Op::OP_CUSTOM;
    case MEAS_NODE_STUDY_STD: return Op::OP_STUDY;
    case MEAS_NODE_STUDY_CUSTOM: return Op::OP_STUDY | Op::OP_CUSTOM;
    case MEAS_NODE_PSEUDO_OP_STD: return Op::OP_PSEUDO | Op::OP_MEAS;
    case MEAS_NODE_PSEUDO_OP_CUSTOM: return Op::OP_PSEUDO | Op::OP_MEAS | Op::OP_CUSTOM;
    case MEAS_NODE_PLACE_HOLDER_OP: return Op::OP_PLACE_HOLDER;
    default: return 0;
    }
}
} // namespace

// ---- UBaseMeasOpDef ---------------------------------------------------------

int32_t UBaseMeasOpDef::GetOpType() const { return OpTypeOfNodeType(GetNodeType()); }

int32_t UBaseMeasOpDef::GetContextId() const { return GetNodeId(); }

void UBaseMeasOpDef::SetParentId(int32_t n_id)
{
    m_rec.nParentId = n_id;
    MarkDataChanged();
}

std::string UBaseMeasOpDef::GetFullName() const
{
    if (m_rec.strPrefix.empty())
        return m_rec.strCaption;
    return m_rec.strPrefix + ' ' + m_rec.strCaption;
}

// ---- UMeasOpDef and its results --------------------------------------------

UPersistDAGEdge* UMeasOpDef::CreateEdge(UPersistDAGData* p_child) { return new UMeasResultEdge(this, p_child); }

bool UMeasOpDef::InsertResult(UBaseMeasItemDefEx*, const UMeasDefStructApp::MeasResult&, int32_t) { return false; }
void UMeasOpDef::ClearResult() {}
bool UMeasOpDef::RemoveResult(int32_t) { return false; }

int32_t UMeasOpDef::GetResultCount() { return GetChildsNum(); }

bool UMeasOpDef::DoRemoveResult(int32_t n_item_id)
{
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        UPersistDAGData* p_child = GetChildData(i);
        if (p_child != nullptr && p_child->GetNodeId() == n_item_id)
            return DetachChild(p_child, false);
    }
    return false;
}

bool UMeasOpDef::DoInsertResult(UBaseMeasItemDefEx* p_result, const UMeasDefStructApp::MeasResult& result,
                                int32_t n_pos)
{
    if (p_result == nullptr)
    {
        ZUF_ASSERT(p_result);
        return false;
    }
    UBaseMeasItemDefEx* p_item = p_result;
    const int32_t n_last = GetChildsNum() - 1;
    for (int32_t n_old = 0; n_old <= n_last; ++n_old)
    {
        if (GetChildData(n_old) != p_item)
            continue;
        // The item's own result: changed and moved in place, so that an item
        // held only by this op is never let go on the way.
        if (auto* p_edge = dynamic_cast<UMeasResultEdge*>(GetChildEdge(n_old)))
            p_edge->Set(result);
        const int32_t n_target = (n_pos < 0 || n_pos > n_last) ? n_last : n_pos;
        for (; n_old < n_target; ++n_old)
            SwapChild(n_old, n_old + 1);
        for (; n_old > n_target; --n_old)
            SwapChild(n_old, n_old - 1);
        SetChanged(true);
        return true;
    }
    DoRemoveResult(p_item->GetNodeId());
    auto* p_edge = new UMeasResultEdge(this, p_item);
    p_edge->Set(result);
    const int32_t n_count = GetChildsNum();
    const bool b_ok = (n_pos < 0 || n_pos >= n_count) ? AddChild(p_edge) : InsertChild(p_edge, n_pos);
    if (!b_ok)
        delete p_edge;
    return b_ok;
}

UMeasOpDef::OpResult::OpResult(UPersistDAGData* p_op, bool b_displayed_only)
    : m_pOp(p_op), m_bDisplayedOnly(b_displayed_only), m_nIndex(-1), m_pCurrent(nullptr)
{
}

bool UMeasOpDef::OpResult::Next()
{
    m_pCurrent = nullptr;
    if (m_pOp == nullptr)
        return false;
    const int32_t n_count = m_pOp->GetChildsNum();
    while (++m_nIndex < n_count)
    {
        auto* p_edge = dynamic_cast<UMeasResultEdge*>(m_pOp->GetChildEdge(m_nIndex));
        if (p_edge == nullptr || (m_bDisplayedOnly && !p_edge->IsDisplay()))
            continue;
        m_pCurrent = p_edge;
        return true;
    }
    return false;
}

bool UMeasOpDef::OpResult::NextOf(int32_t n_target_id)
{
    m_pCurrent = nullptr;
    if (m_pOp == nullptr)
        return false;
    const int32_t n_count = m_pOp->GetChildsNum();
    while (++m_nIndex < n_count)
    {
        UPersistDAGEdge* p_child = m_pOp->GetChildEdge(m_nIndex);
        const UPersistDAGData* p_data = p_child != nullptr ? p_child->GetData() : nullptr;
        if (p_data == nullptr || p_data->GetNodeId() != n_target_id)
            continue;
        auto* p_edge = dynamic_cast<UMeasResultEdge*>(p_child);
        if (p_edge == nullptr || (m_bDisplayedOnly && !p_edge->IsDisplay()))
            continue;
        m_pCurrent = p_edge;
        return true;
    }
    return false;
}

UBaseMeasItemDefEx* UMeasOpDef::OpResult::CurrTarget() const
{
    return m_pCurrent ? dynamic_cast<UBaseMeasItemDefEx*>(m_pCurrent->GetData()) : nullptr;
}
int32_t UMeasOpDef::OpResult::CurrentType() const { return m_pCurrent ? m_pCurrent->GetOutputType() : 255; }
bool UMeasOpDef::OpResult::CurrentIsDispaly() const { return m_pCurrent && m_pCurrent->IsDisplay(); }
bool UMeasOpDef::OpResult::CurrentRptIsDispaly() const { return m_pCurrent && m_pCurrent->IsRptDisplay(); }

// ---- custom measure ops ----------------------------------------------------

UMeasOpDefCustom::UMeasOpDefCustom(int32_t n_id, const char* sz_caption, int32_t n_region, int32_t n_context_id)
    : UMeasOpDef(n_id, MEAS_NODE_MEAS_OP_CUSTOM)
{
    SetCaption(sz_caption);
    if (n_region >= 0)
        setParameter(1, n_region);
    m_rec.nContextId = n_context_id;
}

void UMeasOpDefCustom::SetCaption(const char* sz_caption)
{
    std::string str;
    if (MeasCustomCaption(sz_caption, str))
        UMeasDAGNode::SetCaption(str.c_str());
}

void UMeasOpDef::SetRulerType(int32_t n_ruler)
{
    m_rec.nRuler = n_ruler;
    m_bRulerChanged = true;
    MarkDataChanged();
}

void UMeasOpDef::SetCanSelectMeasMethod(bool b_can)
{
    m_rec.nCanSelectMethod = b_can ? 1 : 0;
    MarkDataChanged();
}

bool UMeasOpDefCustom::InsertResult(UBaseMeasItemDefEx* p_item, const UMeasDefStructApp::MeasResult& result,
                                    int32_t n_pos)
{
    return DoInsertResult(p_item, result, n_pos);
}
void UMeasOpDefCustom::ClearResult() { DetachAllChildren(); }
bool UMeasOpDefCustom::RemoveResult(int32_t n_item_id) { return DoRemoveResult(n_item_id); }

// ---- pseudo ops -------------------------------------------------------------

UBaseMeasOpDef* UMeasPseudoOpDef::GetContext()
{
    if (GetDAG() == nullptr || m_rec.nContextId < 0)
        return nullptr;
    return dynamic_cast<UBaseMeasOpDef*>(GetDAG()->SearchNode(m_rec.nContextId));
}

bool UMeasPseudoOpDef::InsertAngle(int32_t n_angle, bool b_left)
{
    std::vector<int32_t>& vec = b_left ? m_vecLeftAngle : m_vecRightAngle;
    for (int32_t n : vec)
    {
        if (n == n_angle)
            return false;
    }
    vec.push_back(n_angle);
    return true;
}

void UMeasPseudoOpDef::GetIMTAngle(std::vector<int32_t>& vec_angles, bool b_left) const
{
    vec_angles = b_left ? m_vecLeftAngle : m_vecRightAngle;
}

UMeasPseudoOpDefCustom::UMeasPseudoOpDefCustom(int32_t n_id, UBaseMeasOpDef* p_context)
    : UMeasPseudoOpDef(n_id, MEAS_NODE_PSEUDO_OP_CUSTOM)
{
    if (p_context != nullptr)
    {
        m_rec.nContextId = p_context->GetNodeId();
        m_rec.nRuler = p_context->GetRulerType();
        m_rec.strPrefix = p_context->GetPrefix();
        SetCaption(p_context->GetCaption());
    }
}

void UMeasPseudoOpDefCustom::SetCaption(const char* sz_caption)
{
    std::string str;
    if (MeasCustomCaption(sz_caption, str))
        UMeasDAGNode::SetCaption(str.c_str());
}

bool UMeasPseudoOpDefCustom::InsertResult(UBaseMeasItemDefEx* p_item, const UMeasDefStructApp::MeasResult& result,
                                          int32_t n_pos)
{
    return DoInsertResult(p_item, result, n_pos);
}
void UMeasPseudoOpDefCustom::ClearResult() { DetachAllChildren(); }
bool UMeasPseudoOpDefCustom::RemoveResult(int32_t n_item_id) { return DoRemoveResult(n_item_id); }

// ---- composite ops ---------------------------------------------------------

UMeasCompositeOpDef::UMeasCompositeOpDef(const UMeasCompositeOpDef& other) : UBaseMeasOpDef(other) {}

UMeasCompositeOpDef::~UMeasCompositeOpDef() = default;

void UMeasCompositeOpDef::RegisterIterator(SubOpIterator* p_it)
{
    std::lock_guard<std::mutex> lock(m_iteratorLock);
    m_setIterator.insert(p_it);
}

void UMeasCompositeOpDef::UnRegisterIterator(SubOpIterator* p_it)
{
    std::lock_guard<std::mutex> lock(m_iteratorLock);
    m_setIterator.erase(p_it);
}

void UMeasCompositeOpDef::DisableAllIterators()
{
    std::lock_guard<std::mutex> lock(m_iteratorLock);
    m_setIterator.clear();
}

bool UMeasCompositeOpDef::IsIteratorEnable(const SubOpIterator* p_it) const
{
    std::lock_guard<std::mutex> lock(m_iteratorLock);
    return m_setIterator.count(p_it) != 0;
}

bool UMeasCompositeOpDef::IsUsable(const UBaseMeasOpDef* p_op)
{
    return p_op != nullptr && p_op->GetNodeType() != MEAS_NODE_PLACE_HOLDER_OP;
}

UBaseMeasOpDef* UMeasCompositeOpDef::GetChildOpByIndex(int32_t n_index)
{
    if (n_index < 0 || n_index >= GetChildsNum())
        return nullptr;
    return dynamic_cast<UBaseMeasOpDef*>(GetChildData(n_index));
}

int32_t UMeasCompositeOpDef::GetSubOpCount(bool b_usable_only)
{
    int32_t n_count = 0;
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        UBaseMeasOpDef* p_op = GetChildOpByIndex(i);
        if (p_op != nullptr && (!b_usable_only || IsUsable(p_op)))
            ++n_count;
    }
    return n_count;
}

int32_t UMeasCompositeOpDef::GetRealIndex(int32_t n_shown_index)
{
    int32_t n_shown = -1;
    for (int32_t i = 0; i < GetChildsNum() && n_shown_index >= 0; ++i)
    {
        if (IsUsable(GetChildOpByIndex(i)) && ++n_shown == n_shown_index)
            return i;
    }
    return -1;
}

UBaseMeasOpDef* UMeasCompositeOpDef::GetSubOpByIndex(int32_t n_index)
{
    return GetChildOpByIndex(GetRealIndex(n_index));
}

bool UMeasCompositeOpDef::HasSubOp(int32_t n_id)
{
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        UBaseMeasOpDef* p_op = GetChildOpByIndex(i);
        if (IsUsable(p_op) && p_op->GetNodeId() == n_id)
            return true;
    }
    return false;
}

int32_t UMeasCompositeOpDef::GetDefaultId()
{
    UBaseMeasOpDef* p_op = GetDefault();
    return p_op ? p_op->GetNodeId() : -1;
}

UBaseMeasOpDef* UMeasCompositeOpDef::GetDefault() { return HasDefault() ? GetChildOpByIndex(m_rec.nDefaultMenuIndex) : nullptr; }

void UMeasCompositeOpDef::SetDefault(UBaseMeasOpDef* p_op)
{
    int32_t n_index = -1;
    for (int32_t i = 0; p_op != nullptr && i < GetChildsNum(); ++i)
    {
        if (GetChildData(i) == p_op)
            n_index = i;
    }
    m_rec.nDefaultMenuIndex = n_index;
    MarkDataChanged();
}

void UMeasCompositeOpDef::RemoveDefaultInfo() { SetDefault(nullptr); }

bool UMeasCompositeOpDef::Remove(int32_t n_id, bool b_delete)
{
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        UBaseMeasOpDef* p_op = GetChildOpByIndex(i);
        if (p_op != nullptr && p_op->GetNodeId() == n_id)
        {
            DisableAllIterators();
            if (m_rec.nDefaultMenuIndex == i)
                RemoveDefaultInfo();
            else if (m_rec.nDefaultMenuIndex > i)
            {
                --m_rec.nDefaultMenuIndex;
                MarkDataChanged();
            }
            return DetachChild(p_op, b_delete);
        }
    }
    return false;
}

void UMeasCompositeOpDef::RemoveAll(bool b_delete)
{
    DisableAllIterators();
    RemoveDefaultInfo();
    if (b_delete)
        RemoveAllChilds(true);
    else
        DetachAllChildren();
}

bool UMeasCompositeOpDef::AddSubOp(UBaseMeasOpDef* p_op, int32_t n_pos)
{
    if (p_op == nullptr)
    {
        ZUF_ASSERT(p_op);
        return false;
    }
    DisableAllIterators();
    return (n_pos < 0 || n_pos >= GetChildsNum()) ? AddChild(p_op) : InsertChild(p_op, n_pos);
}

UMeasCompositeOpDef::SubOpIterator::SubOpIterator(UMeasCompositeOpDef* p_op, int32_t n_kind_mask, bool b_all)
    : m_pOp(p_op), m_nMask(n_kind_mask), m_bAll(b_all), m_nIndex(-1), m_pCurrent(nullptr)
{
    if (m_pOp != nullptr)
        m_pOp->RegisterIterator(this);
}

UMeasCompositeOpDef::SubOpIterator::~SubOpIterator()
{
    if (m_pOp != nullptr)
        m_pOp->UnRegisterIterator(this);
}

bool UMeasCompositeOpDef::SubOpIterator::Next()
{
    m_pCurrent = nullptr;
    if (m_pOp == nullptr)
        return false;
    // The op's children changed under the walk: positions no longer mean
    // what they meant, so the walk stops.
    if (!m_pOp->IsIteratorEnable(this))
    {
        ZUF_ASSERT_MSG(false, "walk over sub operations that changed");
        return false;
    }
    const int32_t n_count = m_pOp->GetChildsNum();
    while (++m_nIndex < n_count)
    {
        // The kind comes from the node type, as the op's own type bits do:
        // a child of no op type has no bits in any mask, and no cast is
        // needed to tell an op (studies hold many children and are walked
        // often).
        UPersistDAGData* p_child = m_pOp->GetChildData(m_nIndex);
        if (p_child == nullptr || (OpTypeOfNodeType(p_child->GetNodeType()) & m_nMask) == 0)
            continue;
        auto* p_op = static_cast<UBaseMeasOpDef*>(p_child);
        if (!m_bAll && !IsUsable(p_op))
            continue;
        m_pCurrent = p_op;
        return true;
    }
    return false;
}

// ---- studies ---------------------------------------------------------------

int32_t UMeasStudyDefEx::GetContextId() const
{
    return GetNodeType() == MEAS_NODE_STUDY_CUSTOM ? m_rec.nContextId : GetNodeId();
}

UMeasStudyDefExCustom* UMeasStudyDefEx::Clone(UMeasIdGenerator* p_ids)
{
    if (p_ids == nullptr)
    {
        ZUF_ASSERT(p_ids);
        return nullptr;
    }
    const int32_t n_id = p_ids->Generate(UMeasIdGenerator::ID_NS_STUDY);
    if (n_id < 0)
        return nullptr;
    p_ids->Exclude(UMeasIdGenerator::ID_NS_STUDY, n_id);
    auto* p_clone = new UMeasStudyDefExCustom(n_id, getParameter(1), GetCaption(), GetContextId());
    p_clone->m_params = m_params;
    p_clone->m_setExtraRegion = m_setExtraRegion;
    p_clone->m_rec.strUniqueName.clear();
    p_clone->m_rec.nSeriaResult = m_rec.nSeriaResult;
    p_clone->m_rec.nSameMenu = m_rec.nSameMenu;
    p_clone->m_rec.nDefaultMenuIndex = m_rec.nDefaultMenuIndex;
    for (int32_t i = 0; i < GetChildsNum(); ++i)
        p_clone->AddChild(GetChildData(i));
    return p_clone;
}

UMeasStudyDefExCustom::UMeasStudyDefExCustom(int32_t n_id, int32_t n_param1, const char* sz_caption, int32_t n_std_id)
    : UMeasStudyDefEx(n_id, MEAS_NODE_STUDY_CUSTOM)
{
    if (n_param1 >= 0)
        setParameter(1, n_param1);
    SetCaption(sz_caption);
    m_rec.nContextId = n_std_id;
}

// ---- calculation ops ---------------------------------------------------------

UCalcItemDefEx* UCalcOpDef::GetCalcItemDef()
{
    for (int32_t i = 0; i < GetChildsNum(); ++i)
    {
        if (auto* p_item = dynamic_cast<UCalcItemDefEx*>(GetChildData(i)))
            return p_item;
    }
    return nullptr;
}

UCalcOpDefCustom::UCalcOpDefCustom(int32_t n_id, UCalcItemDefEx* p_item, const char* sz_caption, int32_t n_region,
                                   int32_t n_context_id)
    : UCalcOpDef(n_id, MEAS_NODE_CALC_OP_CUSTOM)
{
    SetCaption(sz_caption);
    if (n_region >= 0)
        setParameter(1, n_region);
    m_rec.nContextId = n_context_id;
    if (p_item != nullptr)
        AddChild(p_item);
}

void UCalcOpDefCustom::SetCaption(const char* sz_caption)
{
    std::string str;
    if (MeasCustomCaption(sz_caption, str))
        UMeasDAGNode::SetCaption(str.c_str());
}
