#pragma once

#include "UModelIndex.h"

// One shown row of the model tree: the row's index (in the first shown
// column), whether its children are shown, how many shown rows of its
// subtree follow it, and its depth below the root index.
struct UTreeViewItem
{
    UModelIndex mIndex;
    bool mExpanded = false;
    // All shown descendants, not only the children.
    int mChildCount = 0;
    int mSpare = 0;
    int mLevel = 0;
};
