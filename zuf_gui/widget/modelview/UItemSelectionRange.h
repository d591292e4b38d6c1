#pragma once

#include "UModelIndex.h"

// A rectangle of cells under one parent: the unit of selection, and the
// record a model publishes about rows it is about to delete.
struct UItemSelectionRange
{
    UModelIndex m_TopLeft;
    UModelIndex m_BottomRight;
};
