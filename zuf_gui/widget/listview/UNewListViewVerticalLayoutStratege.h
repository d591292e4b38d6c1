#pragma once

#include "UNewListViewLayoutStrategy.h"
#include "ZufGuiExport.h"

// The layout of a new list view that fills rows left to right, stacks
// them downwards and scrolls vertically; the algorithms
// are the base's, along this axis.
class ZUF_GUI_EXPORT UNewListViewVerticalLayoutStratege : public UNewListViewLayoutStrategy
{
public:
    explicit UNewListViewVerticalLayoutStratege(UNewListView* view) : UNewListViewLayoutStrategy(view) {}
    ~UNewListViewVerticalLayoutStratege() override;

    int GetLayoutType() const override { return 1; }
};
