#pragma once

#include "UDList.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class USet;
struct UGraphViewNode;

// A directed graph of integer ids with a fixed number of vertex slots. It
// orders recalculation: AddEdge(a, b) records that a is computed from b, and
// GetTopoSequence(b) lists everything that must be recalculated after b
// changed, each item after the items inside that list it is computed from.
//
// Ids cross the interface as count-prefixed arrays: element 0 holds the
// number n of ids, elements 1 to n the ids. Every internal id set holds at
// most kMaxSetSize ids; larger answers are cut and reported.
class ZUF_BASE_EXPORT UGraphStruct
{
public:
    static constexpr int kMaxSetSize = 450;
    static constexpr int kFreeSlot = -100;

    UGraphStruct();
    ~UGraphStruct();

    UGraphStruct(const UGraphStruct&) = delete;
    UGraphStruct& operator=(const UGraphStruct&) = delete;

    // Makes capacity free vertex slots; called once on a new graph.
    void Init(int capacity);

    // a depends on b. Missing vertices are created; a full graph reports and
    // drops the edge. An edge already present is not added twice.
    void AddEdge(int a, int b);
    // a depends on each of ids. a's in-list takes every id as given, without
    // looking for duplicates; each id's out-list still holds a only once.
    void AddInEdgeSetOfVertex(int a, const int* ids, int count);
    void AddInEdgeSetOfVertex(int a, const int* countPrefixedIds);

    // Writes the dependents of a (a excluded) count-prefixed into out, in an
    // order in which they can be recalculated; out holds maxCount + 1 ints.
    // A cycle is broken at its member with the fewest in-edges left
    // unresolved, so that its members are still listed, each once.
    void GetTopoSequence(int a, int* out, int maxCount);

    // Clears nodes (without freeing what it held) and appends one new node
    // per vertex, roots first, each after its in-neighbours; the caller
    // frees them.
    void OutputGraph(std::vector<UGraphViewNode*>& nodes);

private:
    struct Vertex
    {
        int32_t nId = kFreeSlot;
        int32_t nInDegree = 0; // entries in inList
        UDList<int> inList;    // newest first
        UDList<int> outList;   // newest first
        bool bVisited = false; // expanded by the current depth-first walk
    };

    struct InDegreeIndicator
    {
        int32_t nRemaining = 0;
        bool bChanged = false;
    };

    Vertex* FindVertex(int id);
    // The slot of id, taking a free one when it is missing; null (reported)
    // when every slot is taken.
    Vertex* FindOrCreateVertex(int id);
    int SlotOf(int id) const;
    static bool ListHas(const Vertex* v, const UDList<int>& list, int id);
    static void AddHead(UDList<int>& list, int id);
    void WalkDependents(int v, USet& reached);
    // The dependents of a in recalculation order, a excluded.
    void TopoSort(int a, USet& result);

    Vertex* m_pVertexs;
    int32_t m_nVertexNum;    // one past the highest slot ever taken
    int32_t m_nMaxVertexNum; // slots allocated
};
