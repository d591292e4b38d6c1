/*
 * Keeps a definition node's parameters, its stored record and its cached name answers in step. A
 * loaded row flows from the record into the parameters in OnRowLoaded, and RecordFromParams
 * carries them back just before a save or update, so in between the parameters are the working
 * copy. Setting the caption, the name or a parameter marks the node changed, and whatever replaces
 * the name also drops the answers derived from it. The id generator pointer, the destroyed counter
 * and the map of update statement ids are shared by all nodes.
 */
#include "UMeasDAGNode.h"

#include "UDBManage.h"
#include "UDBSession.h"
#include "UException.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasDefTables.h"
#include "UMeasIdGenerator.h"
#include "UPersistDAG.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

std::string MeasBoundedText(const char* sz_text, size_t n_max)
{
    if (sz_text == nullptr)
        return std::string();
    // strnlen looks at no more than n_max bytes, so the text needs no terminator within that
    // range. With n_max 4, "abcdef" gives "abcd" and "ab" stays "ab".
    return std::string(sz_text, strnlen(sz_text, n_max));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
size_t UMeasDAGNode::RecordOffset() { return offsetof(UMeasDAGNode, m_rec); }
#pragma GCC diagnostic pop

namespace
{
// Borrowed, not owned: constructors call through it, so a generator has to be swapped out before
// it is destroyed.
std::atomic<UMeasIdGenerator*> g_pIdGenerator{nullptr};

// The update text of a node is made from its table, database name and
// field definitions alone, so nodes that share these share one statement
// id: each connection compiles the text once instead of once per row. An id
// is drawn when its entry is made, so the connection never writes to it.
int32_t* SharedUpdateStatementId(UDBManage* p_manage, const char* sz_table, const char* sz_db,
                                 const UPersistFieldDef* p_defs, int32_t n_defs)
{
    using Key = std::tuple<std::string, std::string, const UPersistFieldDef*, int32_t>;
    // Held over the look-up and the drawing of the id, so two threads asking for the same key
    // cannot each draw one.
    static std::mutex s_lock;
    static std::map<Key, int32_t> s_ids; // entries stay where they are
    std::lock_guard<std::mutex> guard(s_lock);
    // Field definitions are compared by address, so nodes share an id when they point at the same
    // array, not when two arrays merely look alike. A null database name needs a substitute
    // because std::string cannot be built from a null pointer.
    auto [it, b_new] = s_ids.try_emplace(Key(sz_table, sz_db != nullptr ? sz_db : "", p_defs, n_defs), -1);
    if (b_new)
        it->second = p_manage->GetStatementUniqueID();
    // The pointer is used after the lock is gone; that works because a std::map does not move its
    // entries when others are inserted.
    return &it->second;
}
} // namespace

UMeasIdGenerator* UMeasDAGNode::SetIdGenerator(UMeasIdGenerator* p_ids) { return g_pIdGenerator.exchange(p_ids); }

bool UMeasDAGNode::IsKnownType(int32_t n_type) { return UMeasDefTables::NodeTableDef(n_type) != nullptr; }

UMeasDAGNode::UMeasDAGNode(int32_t n_id, int32_t n_type)
    : UPersistDAGData(UMeasDefTables::NodeFieldDefs(n_type), UMeasDefTables::NodeFieldNum(n_type),
                      UMeasDefTables::NodeIdColumn(n_type))
{
    SetNodeId(n_id);
    SetNodeType(n_type);
    m_rec.nId = n_id;
    // The array starts as zeros, but 0 is a real parameter value; -1 marks a column as absent, and
    // OnRowLoaded skips it.
    std::fill(std::begin(m_rec.aParamCol), std::end(m_rec.aParamCol), -1);
    // A definition's own id is never handed out again to another node.
    if (UMeasIdGenerator* p_ids = g_pIdGenerator.load())
    {
        const UMeasIdGenerator::IdNameSpace e_space = p_ids->GetNameSpaceFromId(n_id);
        if (e_space != UMeasIdGenerator::ID_NS_INVALID)
            p_ids->Exclude(e_space, n_id);
    }
}

// The name answers are left out of the initialiser list and so take their zero defaults. A new
// member has to be added by hand both here and in the assignment.
UMeasDAGNode::UMeasDAGNode(const UMeasDAGNode& other)
    : UPersistDAGData(other), m_rec(other.m_rec), m_params(other.m_params), m_setExtraRegion(other.m_setExtraRegion)
{
}

UMeasDAGNode& UMeasDAGNode::operator=(const UMeasDAGNode& other)
{
    if (this != &other)
    {
        UPersistDAGData::operator=(other);
        m_rec = other.m_rec;
        ForgetNameAnswers();
        m_params = other.m_params;
        m_setExtraRegion = other.m_setExtraRegion;
    }
    return *this;
}

std::atomic<uint64_t> UMeasDAGNode::s_nDestroyed{0};

// Relaxed order is enough because readers compare the count alone; it publishes no other data.
UMeasDAGNode::~UMeasDAGNode() { s_nDestroyed.fetch_add(1, std::memory_order_relaxed); }

bool UMeasDAGNode::HasParameter(int32_t n_param) const { return m_params.get(n_param) >= 0; }

int32_t UMeasDAGNode::getParameter(int32_t n_param) const { return m_params.get(n_param); }

void UMeasDAGNode::setParameter(int32_t n_param, int32_t n_value)
{
    if (n_param < 1 || n_param > UMeasParamHolder::s_nMaxParam)
    {
        // The return below still keeps a bad number away from the holder where execution continues
        // past the assertion.
        ZUF_ASSERT_MSG(false, "parameter number outside 1 to 22");
        return;
    }
    m_params.set(n_param, n_value);
    // Regions are added and not taken back: after setting parameter 1 to 3 and then to 5,
    // HasAppRegion is true for both.
    if (n_param == 1 && n_value >= 0)
        AddAppRegion(n_value);
    MarkDataChanged();
}

void UMeasDAGNode::removeParameter(int32_t n_param)
{
    if (m_params.remove(n_param))
        MarkDataChanged();
}

void UMeasDAGNode::SetCaption(const char* sz_caption)
{
    m_rec.strCaption = sz_caption != nullptr ? sz_caption : "";
    MarkDataChanged();
}

void UMeasDAGNode::SetUniqueName(const char* sz_name)
{
    m_rec.strUniqueName = sz_name != nullptr ? sz_name : "";
    ForgetNameAnswers();
    MarkDataChanged();
}

void UMeasDAGNode::ForgetNameAnswers()
{
    std::fill(std::begin(m_aNameKnown), std::end(m_aNameKnown), 0);
    std::fill(std::begin(m_aNameAnswer), std::end(m_aNameAnswer), 0);
}

bool UMeasDAGNode::HasAppRegion(int32_t n_region) const
{
    // The sign test matters because an unset parameter 1 reads -1, which would otherwise make
    // region -1 match.
    return (n_region >= 0 && m_params.get(1) == n_region) || m_setExtraRegion.count(n_region) != 0;
}

void UMeasDAGNode::AddAppRegion(int32_t n_region)
{
    if (n_region >= 0)
        m_setExtraRegion.insert(n_region);
}

void UMeasDAGNode::GetQualCategories(std::vector<UQualifierCategory>& vec_categories) const
{
    // Which parameter asks for which category, in category order.
    static const struct
    {
        int32_t nParam;
        UQualifierCategory eCategory;
    } s_map[] = {{4, QUAL_FETUS}, {2, QUAL_LOC}, {3, QUAL_DIST}, {14, QUAL_WALL}, {15, QUAL_ANGLE}, {22, QUAL_POSITION}};
    vec_categories.clear();
    for (const auto& entry : s_map)
    {
        // Unset (-1) and 0 both ask for nothing. With parameter 22 at 3 and parameter 2 at 1, the
        // result is QUAL_LOC, then QUAL_POSITION.
        if (m_params.get(entry.nParam) > 0)
            vec_categories.push_back(entry.eCategory);
    }
}

bool UMeasDAGNode::IsCustom() const { return IsCustomNodeType(GetNodeType()); }

bool UMeasDAGNode::IsCustomNodeType(int32_t n_type)
{
    switch (n_type)
    {
    case MEAS_NODE_PACK_CUSTOM:
    case MEAS_NODE_STUDY_CUSTOM:
    case MEAS_NODE_MEAS_ITEM_CUSTOM:
    case MEAS_NODE_CALC_ITEM_CUSTOM:
    case MEAS_NODE_PSEUDO_OP_CUSTOM:
    case MEAS_NODE_MEAS_OP_CUSTOM:
    case MEAS_NODE_CALC_OP_CUSTOM:
    case MEAS_NODE_RPT_STUDY_CUSTOM:
        return true;
    default:
        return false;
    }
}

void UMeasDAGNode::OnRowLoaded()
{
    // The loader wrote the record's columns, the name among them.
    ForgetNameAnswers();
    // The text is read before the columns, so a parameter present in both ends up with its
    // column's value.
    m_params.FromText(m_rec.strParams);
    for (int32_t n_param : UMeasDefTables::NodeParamColumns(GetNodeType()))
    {
        if (m_rec.aParamCol[n_param] >= 0)
            m_params.set(n_param, m_rec.aParamCol[n_param]);
    }
    if (m_params.get(1) >= 0)
        m_setExtraRegion.insert(m_params.get(1));
}

void UMeasDAGNode::RecordFromParams()
{
    m_rec.nId = GetNodeId();
    // Parameters with a column are removed from a copy, so each value is written once and m_params
    // stays whole. If 1 and 4 have columns and 1, 4 and 9 are set, the text carries 9 alone.
    UMeasParamHolder rest = m_params;
    for (int32_t n_param : UMeasDefTables::NodeParamColumns(GetNodeType()))
    {
        m_rec.aParamCol[n_param] = m_params.get(n_param);
        rest.remove(n_param);
    }
    m_rec.strParams = rest.ToText();
}

bool UMeasDAGNode::OnPreSave()
{
    // Must come before the base call, which would otherwise work with stale columns.
    RecordFromParams();
    return UPersistDAGData::OnPreSave();
}

bool UMeasDAGNode::OnPreUpdate()
{
    RecordFromParams();
    return UPersistDAGData::OnPreUpdate();
}

bool UMeasDAGNode::OnUpdate(UDBSession* p_session)
{
    UDBManage* p_manage = p_session != nullptr ? p_session->GetDBManage() : nullptr;
    if (const char* sz_table = GetTableName(); p_manage != nullptr && sz_table != nullptr)
    {
        int32_t* p_insert = nullptr;
        int32_t* p_update = nullptr;
        // Both pointers are fetched so that the insert one can be handed back unchanged; the
        // update one alone is replaced.
        GetStmtID(p_insert, p_update);
        SetStmtID(p_insert, SharedUpdateStatementId(p_manage, sz_table, GetDBName(), GetFieldDef(), GetFieldDefNum()));
    }
    return UPersistDAGData::OnUpdate(p_session);
}

bool UMeasDAGNode::DetachChild(UPersistDAGData* p_child, bool b_delete)
{
    UPersistDAG* p_dag = GetDAG();
    auto* p_accessor = p_dag != nullptr ? dynamic_cast<UMeasDAGDataAccessor*>(p_dag->GetAcessor()) : nullptr;
    if (p_child != nullptr && !b_delete && p_accessor != nullptr)
    {
        std::vector<int32_t> vec_parent;
        p_accessor->GetStoredParents(p_child->GetNodeId(), vec_parent);
        for (int32_t n_parent : vec_parent)
        {
            // Negative entries name no node, and this node is the parent being left, so neither
            // can keep the child attached.
            if (n_parent < 0 || n_parent == GetNodeId())
                continue;
            if (UPersistDAGData* p_parent = p_dag->SearchNode(n_parent))
                p_parent->GetChildsNum(); // loads its child list, linking the child
        }
    }
    // A free definition owns the children only it holds: taking one away
    // deletes it unless another definition holds it too.
    return RemoveChild(p_child, b_delete || p_dag == nullptr);
}

void UMeasDAGNode::DetachAllChildren()
{
    // The count is read anew each round because a detached child shortens the list. Stopping at
    // the first failure prevents an endless loop on a child that will not go.
    while (GetChildsNum() > 0)
    {
        if (!DetachChild(GetChildData(GetChildsNum() - 1), false))
            break;
    }
}
