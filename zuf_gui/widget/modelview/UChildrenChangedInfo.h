#pragma once

#include "UModelIndex.h"

class UAbstractModel;

// What a model publishes about rows or columns it inserted or removed:
// the first one, how many, their parent and the model.
struct UChildrenChangedInfo
{
    int m_nFirst = 0;
    int m_nCount = 0;
    UModelIndex m_Parent;
    // The parent index's model, or the sending model when it has none.
    UAbstractModel* m_pModel = nullptr;
};
