#pragma once

#include "UModelIndex.h"
#include "ZufGuiExport.h"

#include <vector>

// A rectangle of cells under one parent: the unit of selection, and the
// record a model publishes about rows it is about to delete.
struct ZUF_GUI_EXPORT UItemSelectionRange
{
    UModelIndex m_TopLeft;
    UModelIndex m_BottomRight;

    // Both corners have a model and the same parent, and the bottom-right
    // corner is neither above nor left of the top-left one.
    bool IsValid() const;
    // The model's indexes of the cells, column by column from the left,
    // each column from the top; none for an invalid range.
    std::vector<UModelIndex> Indexes() const;
};
