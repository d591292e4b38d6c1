#pragma once

#include "UNewListViewLayoutStrategy.h"
#include "ZufGuiExport.h"

// The layout of a new list view that fills columns top to bottom,
// stacks them to the right and scrolls horizontally; the algorithms
// are the base's, along this axis.
class ZUF_GUI_EXPORT UNewListViewHorizonLayoutStratege : public UNewListViewLayoutStrategy
{
public:
    explicit UNewListViewHorizonLayoutStratege(UNewListView* view) : UNewListViewLayoutStrategy(view) {}
    ~UNewListViewHorizonLayoutStratege() override;

    int GetLayoutType() const override { return 0; }
};
