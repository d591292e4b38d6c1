#pragma once

#include "UModelIndex.h"

#include <vector>

class UAbstractModel;

// What a selection model publishes (0x100006a): the cells whose selection
// state may have changed, and the model.
struct USelectionChangedInfo
{
    std::vector<UModelIndex> m_Indexes;
    UAbstractModel* m_pModel = nullptr;
};
