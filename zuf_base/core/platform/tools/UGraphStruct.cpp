#include "UGraphStruct.h"

#include "UException.h"
#include "UGraphViewNode.h"
#include "UQueue.h"
#include "USet.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace
{
// A cycle is only broken at a vertex with fewer unresolved in-edges than
// this; a larger count means the indicator is not a real in-degree.
constexpr int kCycleBreakLimit = 1000;
}

UGraphStruct::UGraphStruct() : m_pVertexs(nullptr), m_nVertexNum(0), m_nMaxVertexNum(0) {}

UGraphStruct::~UGraphStruct()
{
    delete[] m_pVertexs;
}

void UGraphStruct::Init(int capacity)
{
    ZUF_ASSERT_MSG(m_pVertexs == nullptr, "the graph is initialised once");
    ZUF_ASSERT_MSG(capacity >= 0, "a graph cannot have a negative capacity");
    if (m_pVertexs != nullptr || capacity <= 0)
        return;
    m_pVertexs = new Vertex[capacity];
    m_nMaxVertexNum = capacity;
}

int UGraphStruct::SlotOf(int id) const
{
    for (int i = 0; i < m_nVertexNum; ++i)
        if (m_pVertexs[i].nId == id)
            return i;
    return -1;
}

UGraphStruct::Vertex* UGraphStruct::FindVertex(int id)
{
    if (id == kFreeSlot)
        return nullptr;
    const int slot = SlotOf(id);
    return slot >= 0 ? &m_pVertexs[slot] : nullptr;
}

UGraphStruct::Vertex* UGraphStruct::FindOrCreateVertex(int id)
{
    // The free-slot marker cannot name a vertex: it would read back as free.
    ZUF_ASSERT_MSG(id != kFreeSlot, "-100 marks a free slot and is no vertex id");
    if (id == kFreeSlot)
        return nullptr;
    if (Vertex* v = FindVertex(id))
        return v;
    int slot = SlotOf(kFreeSlot);
    if (slot < 0)
    {
        ++m_nVertexNum;
        ZUF_ASSERT_MSG(m_nVertexNum <= m_nMaxVertexNum, "every vertex slot is taken; the edge is dropped");
        if (m_nVertexNum > m_nMaxVertexNum)
        {
            --m_nVertexNum;
            return nullptr;
        }
        slot = m_nVertexNum - 1;
    }
    Vertex& v = m_pVertexs[slot];
    v.nId = id;
    v.nInDegree = 0;
    v.bVisited = false;
    return &v;
}

bool UGraphStruct::ListHas(const Vertex* v, const UDList<int>& list, int id)
{
    // A vertex's own id never counts as present, so a self-edge is added on
    // every call; the sort relies on in-degrees matching the in-lists.
    if (v == nullptr || v->nId == kFreeSlot || id == v->nId)
        return false;
    for (auto* node = list.GetHead(); node != nullptr; node = node->pNext)
        if (*node->pData == id)
            return true;
    return false;
}

void UGraphStruct::AddHead(UDList<int>& list, int id)
{
    list.AddHead(new UDList<int>::Node(new int(id)));
}

void UGraphStruct::AddEdge(int a, int b)
{
    Vertex* va = FindOrCreateVertex(a);
    if (va == nullptr)
        return;
    Vertex* vb = FindOrCreateVertex(b);
    if (vb == nullptr)
        return;
    if (!ListHas(va, va->inList, b))
    {
        AddHead(va->inList, b);
        ++va->nInDegree;
    }
    if (!ListHas(vb, vb->outList, a))
        AddHead(vb->outList, a);
}

void UGraphStruct::AddInEdgeSetOfVertex(int a, const int* ids, int count)
{
    if (count < 0 || (ids == nullptr && count > 0))
    {
        ZUF_ASSERT_MSG(count >= 0 && (ids != nullptr || count == 0), "bad in-edge id array");
        return;
    }
    Vertex* va = FindOrCreateVertex(a);
    if (va == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        // The in-neighbour's slot first, so that a full graph drops the whole
        // edge rather than leaving half of it.
        Vertex* vb = FindOrCreateVertex(ids[i]);
        if (vb == nullptr)
            continue;
        AddHead(va->inList, ids[i]);
        ++va->nInDegree;
        if (!ListHas(vb, vb->outList, a))
            AddHead(vb->outList, a);
    }
}

void UGraphStruct::AddInEdgeSetOfVertex(int a, const int* countPrefixedIds)
{
    if (countPrefixedIds == nullptr)
    {
        ZUF_ASSERT_MSG(countPrefixedIds != nullptr, "bad in-edge id array");
        return;
    }
    AddInEdgeSetOfVertex(a, countPrefixedIds + 1, countPrefixedIds[0]);
}

void UGraphStruct::WalkDependents(int v, USet& reached)
{
    Vertex* vertex = FindVertex(v);
    if (vertex == nullptr || vertex->bVisited)
        return;
    for (auto* node = vertex->outList.GetHead(); node != nullptr; node = node->pNext)
    {
        const int c = *node->pData;
        if (!reached.HasElem(c) && reached.AddElem(c))
            WalkDependents(c, reached);
    }
    vertex->bVisited = true;
}

void UGraphStruct::TopoSort(int a, USet& result)
{
    result.Clear();
    std::unique_ptr<InDegreeIndicator[]> indicators(new InDegreeIndicator[std::max(m_nVertexNum, 1)]);
    for (int i = 0; i < m_nVertexNum; ++i)
    {
        indicators[i].nRemaining = m_pVertexs[i].nInDegree;
        indicators[i].bChanged = false;
        m_pVertexs[i].bVisited = false;
    }

    USet reached(kMaxSetSize);
    reached.AddElem(a);
    WalkDependents(a, reached);
    if (reached.GetSetSize() == 1)
        return;

    // Only the edges inside the reached set hold a dependent back: an input
    // that did not change needs no waiting for.
    for (int i = 0; i < reached.GetSetSize(); ++i)
    {
        const int slot = SlotOf(reached.GetElem(i));
        if (slot < 0)
            continue;
        for (auto* node = m_pVertexs[slot].inList.GetHead(); node != nullptr; node = node->pNext)
            if (!reached.HasElem(*node->pData))
                --indicators[slot].nRemaining;
    }

    UQueue<int> ready(m_nVertexNum);
    ready.Put(a);
    for (;;)
    {
        int c = 0;
        while (ready.Get(c))
        {
            if (!result.HasElem(c))
                result.AddElem(c);
            const int cs = SlotOf(c);
            if (cs < 0)
                continue;
            for (auto* node = m_pVertexs[cs].outList.GetHead(); node != nullptr; node = node->pNext)
            {
                const int ls = SlotOf(*node->pData);
                if (ls < 0)
                    continue;
                InDegreeIndicator& l = indicators[ls];
                if (l.nRemaining >= 1)
                {
                    --l.nRemaining;
                    l.bChanged = true;
                }
                if (l.nRemaining == 0 && l.bChanged)
                {
                    l.bChanged = false;
                    ready.Put(*node->pData);
                }
            }
        }
        if (result.GetSetSize() >= reached.GetSetSize())
            break;

        // Only a cycle is left: release the earliest-reached member with the
        // fewest unresolved in-edges. Its count is negated so that no later
        // decrement queues it a second time. The last member reached comes
        // in only when no other qualifies: left out, a formula that depends
        // on itself after the changed one would never be recalculated, while
        // preferring it earlier could list it before its own inputs.
        int pick = -1;
        int fewest = INT_MAX;
        const int members = reached.GetSetSize();
        for (int i = 0; i < members && (pick < 0 || i < members - 1); ++i)
        {
            const int id = reached.GetElem(i);
            const int slot = SlotOf(id);
            if (slot < 0 || result.HasElem(id))
                continue;
            const int remaining = indicators[slot].nRemaining;
            if (remaining < fewest && remaining < kCycleBreakLimit)
            {
                fewest = remaining;
                pick = slot;
            }
        }
        if (pick < 0)
            break;
        indicators[pick].nRemaining = -indicators[pick].nRemaining;
        indicators[pick].bChanged = false;
        ready.Put(m_pVertexs[pick].nId);
    }
    result.RemoveElem(a);
}

void UGraphStruct::GetTopoSequence(int a, int* out, int maxCount)
{
    if (out == nullptr || maxCount < 0)
    {
        ZUF_ASSERT_MSG(out != nullptr && maxCount >= 0, "no room for the count-prefixed array");
        return;
    }
    USet result(kMaxSetSize);
    TopoSort(a, result);
    if (result.GetSetSize() == 0)
    {
        out[0] = 0;
        return;
    }
    result.GetDataFromSet(out, maxCount);
}

void UGraphStruct::OutputGraph(std::vector<UGraphViewNode*>& nodes)
{
    nodes.clear();

    std::vector<int> roots;
    for (int i = 0; i < m_nVertexNum; ++i)
        if (m_pVertexs[i].nId != kFreeSlot && m_pVertexs[i].nInDegree == 0)
            roots.push_back(m_pVertexs[i].nId);
    if (roots.size() > static_cast<size_t>(kMaxSetSize))
    {
        const int m_nSize = static_cast<int>(roots.size());
        const int n_max_arr_size = kMaxSetSize;
        ZUF_ASSERT(m_nSize<n_max_arr_size);
        roots.resize(kMaxSetSize);
    }

    // Each root is followed by its dependents in recalculation order; a
    // dependent shared with an earlier root moves behind this root's, so
    // that it still comes after all of its in-neighbours.
    USet order(m_nVertexNum);
    USet dependents(kMaxSetSize);
    for (int r : roots)
    {
        order.AddElem(r);
        TopoSort(r, dependents);
        order.JoinSet(dependents);
    }

    const int count = std::min(order.GetSetSize(), kMaxSetSize);
    for (int i = 0; i < count; ++i)
    {
        const int id = order.GetElem(i);
        const Vertex* v = FindVertex(id);
        if (v == nullptr)
            continue;
        auto* node = new UGraphViewNode{};
        node->nId = id;
        int level = 0;
        for (auto* in = v->inList.GetHead(); in != nullptr; in = in->pNext)
        {
            const int inId = *in->pData;
            if (node->nInNum < UGraphViewNode::kMaxInIds)
                node->aInIds[node->nInNum++] = inId;
            int inLevel = 0;
            bool b_find = false;
            for (const UGraphViewNode* made : nodes)
            {
                if (made->nId == inId)
                {
                    inLevel = made->nLevel;
                    b_find = true;
                    break;
                }
            }
            ZUF_ASSERT(b_find);
            level = std::max(level, inLevel + 1);
        }
        node->nLevel = level;
        for (auto* out = v->outList.GetHead(); out != nullptr; out = out->pNext)
            if (node->nOutNum < UGraphViewNode::kMaxOutIds)
                node->aOutIds[node->nOutNum++] = *out->pData;
        ZUF_ASSERT_MSG(node->nInNum == v->nInDegree && node->nOutNum == v->outList.GetCount(),
                       "the view node has no room for every neighbour; the lists are cut");
        nodes.push_back(node);
    }
}
