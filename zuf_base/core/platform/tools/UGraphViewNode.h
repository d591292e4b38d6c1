#pragma once

#include <cstddef>

// One vertex of the dependency graph as the graph view draws it: its
// in-neighbours above it, its out-neighbours below, and the row (level) it
// sits in. The id arrays are fixed so that a view can hold its nodes in one
// allocation each.
struct UGraphViewNode
{
    static constexpr int kMaxInIds = 106;
    static constexpr int kMaxOutIds = 450;

    int nId;
    int nInNum; // ids held in aInIds
    int nLevel; // 0 for a vertex without in-neighbours
    int aInIds[kMaxInIds];
    int nOutNum; // ids held in aOutIds
    int aOutIds[kMaxOutIds];
};

static_assert(offsetof(UGraphViewNode, aInIds) == 12);
static_assert(offsetof(UGraphViewNode, nOutNum) == 12 + 4 * UGraphViewNode::kMaxInIds);
static_assert(sizeof(UGraphViewNode) == 4 * (4 + UGraphViewNode::kMaxInIds + UGraphViewNode::kMaxOutIds));
