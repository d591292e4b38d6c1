#pragma once

#include "UModelIndex.h"

#include <vector>

class UAbstractModel;

// What a model publishes after reordering the children of one node.
struct UChildItemSortedInfo
{
    // The node whose children moved; invalid for the root.
    UModelIndex m_Parent;
    // Element j: the new row of the child that was at row j.
    std::vector<int> m_NewPositions;
    UAbstractModel* m_pModel = nullptr;
};
